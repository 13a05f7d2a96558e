#pragma once

class QAbstractButton;
class QComboBox;
class QWidget;

// The controls that one calibration cycle updates. Each field points at the host's variable
// that holds the control, not at the control: the supporter reads through it at every use,
// so a host may replace a control while the cycle runs.
struct TCalibRecord {
    // Item n receives the line of channel n; the list is never extended.
    QComboBox** ChannelList = nullptr;
    // Reset to "Start" and to the supporter's OnStartButtonClick when the cycle stops.
    QAbstractButton** CycleButton = nullptr;
    // Hidden at every calibration step.
    QWidget** HiddenControl = nullptr;
};
