/*
 * Holds a panel's settings as Qt properties and paints its face and two nested bevels from them.
 * The setters for the bevels, the border and the colours store the value and call update(), which
 * schedules a repaint instead of painting at once, so several changes in a row can end in one
 * paint. Others, such as those for the events and Ctl3D, only store. Values are taken as given,
 * neither clamped nor compared with the old one.
 */
#pragma once

#include "TColor.h"
#include "TControl.h"

// A container control with a face in Color and optional bevels; it paints no caption.
class TCustomPanel : public TControl {
    Q_OBJECT
    Q_PROPERTY(platform::TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(platform::TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(platform::TBiDiMode BiDiMode READ BiDiMode WRITE setBiDiMode)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(platform::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(platform::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE setCtl3D)
    Q_PROPERTY(bool FullRepaint READ FullRepaint WRITE setFullRepaint)
    Q_PROPERTY(bool ParentBiDiMode READ ParentBiDiMode WRITE setParentBiDiMode)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE setParentCtl3D)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE setParentFont)
    Q_PROPERTY(TEvent OnCanResize READ OnCanResize WRITE setOnCanResize)
    Q_PROPERTY(TEvent OnConstrainedResize READ OnConstrainedResize WRITE setOnConstrainedResize)
    Q_PROPERTY(TEvent OnEnter READ OnEnter WRITE setOnEnter)
    Q_PROPERTY(TEvent OnExit READ OnExit WRITE setOnExit)
    Q_PROPERTY(TEvent OnResize READ OnResize WRITE setOnResize)
    // The sizes a handler may change come as pointers: the new width and height and whether to
    // resize, or the smallest and largest width and height.
    Q_CLASSINFO("OnCanResize", "void(QObject*,int*,int*,bool*)")
    Q_CLASSINFO("OnConstrainedResize", "void(QObject*,int*,int*,int*,int*)")
public:
    explicit TCustomPanel(QObject* owner = nullptr);

    platform::TBevelCut BevelInner() const { return m_bevelInner; }
    // With the other settings at their defaults, bvRaised here puts a second ring one pixel in
    // from the edge, directly inside the outer one.
    void setBevelInner(platform::TBevelCut v) {
        m_bevelInner = v;
        update();
    }
    platform::TBevelCut BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(platform::TBevelCut v) {
        m_bevelOuter = v;
        update();
    }
    int BevelWidth() const { return m_bevelWidth; }
    // One width serves both bevels. At 2, with both cuts raised and BorderWidth 3, the outer ring
    // covers pixels 0 and 1 from each edge, the gap 2 to 4 and the inner ring 5 and 6.
    void setBevelWidth(int v) {
        m_bevelWidth = v;
        update();
    }
    // BiDiMode, Ctl3D, FullRepaint, ParentBiDiMode, ParentCtl3D and ParentFont are only
    // stored, for the form description: Qt draws no 3D borders of that kind, repaints as it
    // sees fit and takes fonts and text direction from the widget tree.
    platform::TBiDiMode BiDiMode() const { return m_biDiMode; }
    void setBiDiMode(platform::TBiDiMode v) { m_biDiMode = v; }
    int BorderWidth() const { return m_borderWidth; }
    // The gap lies between the two bevels and shows the face colour, so a change is visible only
    // while the inner bevel is drawn.
    void setBorderWidth(int v) {
        m_borderWidth = v;
        update();
    }
    platform::TBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(platform::TBorderStyle v) {
        m_borderStyle = v;
        update();
    }
    platform::TColor Color() const { return m_color; }
    // Leaves ParentColor as it is: while that is on and there is a parent widget, the new colour
    // is kept but not shown.
    void setColor(platform::TColor v) {
        m_color = v;
        update();
    }
    bool Ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool v) { m_ctl3D = v; }
    bool FullRepaint() const { return m_fullRepaint; }
    void setFullRepaint(bool v) { m_fullRepaint = v; }
    bool ParentBiDiMode() const { return m_parentBiDiMode; }
    void setParentBiDiMode(bool v) { m_parentBiDiMode = v; }
    bool ParentColor() const { return m_parentColor; }
    // Copies no colour: Paint looks up the parent's palette each time, and m_color stays ready for
    // when this is switched off.
    void setParentColor(bool v) {
        m_parentColor = v;
        update();
    }
    bool ParentCtl3D() const { return m_parentCtl3D; }
    void setParentCtl3D(bool v) { m_parentCtl3D = v; }
    bool ParentFont() const { return m_parentFont; }
    void setParentFont(bool v) { m_parentFont = v; }

    // An event holds its receiver through a QPointer, so one whose receiver has been destroyed
    // reads as unassigned and does nothing when fired.
    TEvent OnCanResize() const { return m_onCanResize; }
    void setOnCanResize(const TEvent& e) { m_onCanResize = e; }
    TEvent OnConstrainedResize() const { return m_onConstrainedResize; }
    void setOnConstrainedResize(const TEvent& e) { m_onConstrainedResize = e; }
    TEvent OnEnter() const { return m_onEnter; }
    void setOnEnter(const TEvent& e) { m_onEnter = e; }
    TEvent OnExit() const { return m_onExit; }
    void setOnExit(const TEvent& e) { m_onExit = e; }
    TEvent OnResize() const { return m_onResize; }
    void setOnResize(const TEvent& e) { m_onResize = e; }

protected:
    // The face in Color (or the parent's colour) and the bevels.
    void Paint(QPainter& canvas) override;

private:
    platform::TBevelCut m_bevelInner = platform::bvNone;
    // With a width of 1 and no inner bevel, a new panel shows a single raised ring.
    platform::TBevelCut m_bevelOuter = platform::bvRaised;
    int m_bevelWidth = 1;
    platform::TBiDiMode m_biDiMode = platform::bdLeftToRight;
    int m_borderWidth = 0;
    platform::TBorderStyle m_borderStyle = platform::bsNone;
    platform::TColor m_color = platform::clBtnFace;
    bool m_ctl3D = true;
    bool m_fullRepaint = true;
    bool m_parentBiDiMode = true;
    // Off, unlike the other Parent settings, so a new panel paints its face in clBtnFace.
    bool m_parentColor = false;
    bool m_parentCtl3D = true;
    bool m_parentFont = true;
    TEvent m_onCanResize, m_onConstrainedResize, m_onEnter, m_onExit, m_onResize;
};
