/*
 * Draws a one-page sheet for a card: the board's picture with numbered callouts, the stack
 * position, the DIP switch as it is to be set, and a list of the marked parts. The constructor
 * copies what it needs out of the form, and the drawing methods then work from those members
 * without going back to the form. Writing a PDF goes through render, which scales the painter to
 * points, to paint, which asks layout for the rectangles and hands them to one method per section.
 * A part's number, given in the constructor, is what ties a badge on the picture to its entry in
 * the list.
 */
#include "SetupSheet.h"

#include "CardFile.h"
#include "Component.h"
#include "ShadeRing.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double mm = 72.0 / 25.4;
constexpr double margin = 15 * mm;
constexpr double headerHeight = 52;
constexpr double gap = 10;
// The share of the content height the photograph may take, and the band below it for the
// stack position and the switch.
constexpr double photographShare = 0.44;
constexpr double positionBandHeight = 150;
// Room beside the photograph for the callouts.
constexpr double calloutColumn = 36;
// The same radius goes to CalloutLayout::place and to paintBadge, so the room planned for a badge
// is the room it takes when drawn.
constexpr double badgeRadius = SetupSheet::badgeRadius;
// Room around the large switch for the ON mark and the switch numbers.
constexpr double switchMarkRoom = 30;

const QColor ink(0x20, 0x20, 0x20);
const QColor quiet(0x60, 0x60, 0x60);

// Fonts are sized in pixels, which here are points: the painter draws in points whatever
// the device's resolution.
QFont sheetFont(int size, bool bold = false) {
    QFont font(QStringLiteral("Verdana"));
    // Where Verdana is not installed, the hint steers the font matching to another sans-serif
    // face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    font.setBold(bold);
    // Unshaped text has no ligatures: "ff" or "fl" stay two letters that a reader's search
    // and copy find.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The words are shown beside a part's title and are also compared when rings are merged into
// parts, so two kinds need different words to stay apart.
QString kindWords(THighlightType type) {
    switch (type) {
    case htOptions:
        return QCoreApplication::translate("SetupSheet", "information");
    case htCalibration:
        return QCoreApplication::translate("SetupSheet", "calibration");
    case htSettings:
        break;
    }
    return QCoreApplication::translate("SetupSheet", "setting");
}

// Edges in the ring's colour, dark enough to read on white paper (yellow would not).
QColor edgeColor(const QColor& ring) {
    // Yellow (255, 255, 0) has a grey value of 215, above 150, and is darkened by a factor of 1.6
    // to about (159, 159, 0). Pure red has 87 and stays as it is.
    return qGray(ring.rgb()) > 150 ? ring.darker(160) : ring;
}

// Used for the callouts and for the parts list, so a number looks the same in both places. The
// white fill covers the end of a leader drawn earlier, and save and restore keep the caller's pen,
// brush and font.
void paintBadge(QPainter& painter, const QPointF& centre, int number, const QColor& ring) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(edgeColor(ring), 1.6));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, badgeRadius, badgeRadius);
    painter.setPen(ink);
    painter.setFont(sheetFont(10, true));
    const QRectF box(centre.x() - badgeRadius, centre.y() - badgeRadius, 2 * badgeRadius,
                     2 * badgeRadius);
    painter.drawText(box, Qt::AlignCenter, QString::number(number));
    painter.restore();
}

// The rank of a kind in the menu bar, whose headings stand in this order.
int menuRank(THighlightType type) {
    switch (type) {
    case htSettings:
        return 0;
    case htCalibration:
        return 1;
    case htOptions:
        break;
    }
    return 2;
}

// The rings of `board` in the order the form declares them, which showing and raising
// popups does not change (the board's own list of children it does); rings made otherwise
// follow in the board's order.
QList<TBoardHighlight*> ringsInDeclaredOrder(const TMainForm& form, const TBoardImage& board) {
    QList<TBoardHighlight*> rings;
    const auto take = [&rings, &board](QObject* object) {
        // Rings themselves, not classes derived from them.
        if (object->metaObject() != &TBoardHighlight::staticMetaObject)
            return;
        // The exact match of the meta-object above makes this static cast valid.
        auto* ring = static_cast<TBoardHighlight*>(object);
        // Rings on another parent are left out. The search for the ring in the list keeps the
        // second pass, over the board's children, from adding again what the first pass found
        // among the form's components.
        if (ring->parent() == &board && !rings.contains(ring))
            rings.append(ring);
    };
    for (QObject* component : platform::components(&form))
        take(component);
    for (QObject* child : board.children())
        take(child);
    return rings;
}

} // namespace

// Takes the setting the form's switch has now, or 0 when the form has no switch.
SetupSheet::SetupSheet(const TMainForm& form)
    : SetupSheet(form, form.DipSwitch1 ? form.DipSwitch1->Value() : 0) {}

// The value passed in decides both the drawn switch and the position words, so a sheet can be made
// for a setting other than the one on the form. The form is only read here and need not outlive
// the constructor.
SetupSheet::SetupSheet(const TMainForm& form, quint32 value) : m_date(QDate::currentDate()) {
    if (const TSetupSupporter* supporter = form.SetSup) {
        m_cardName = supporter->CardName();
        m_companyName = supporter->CompanyName();
    }
    // Without a supporter, or with one that gives no card name, the form's caption stands in for
    // it in the heading and the PDF title.
    if (m_cardName.isEmpty())
        m_cardName = form.Caption();

    const TBoardImage* board = CardFile::boardImage(form);
    // A missing or empty board leaves the photograph null and the list of parts empty. The layout
    // and the drawing methods test for these and leave the sections blank.
    if (board && board->width() > 0 && board->height() > 0) {
        // One image pixel per board pixel, so the rings' geometry can be used as image coordinates
        // without conversion.
        m_photograph = QImage(board->size(), QImage::Format_RGB32);
        m_photograph.fill(Qt::white);
        QPainter painter(&m_photograph);
        board->paintSnapshot(painter);
        // Each ring shaded over what lies under it, earlier rings included; rings of one title
        // and kind make one part.
        QList<int> ranks;
        for (TBoardHighlight* ring : ringsInDeclaredOrder(form, *board)) {
            if (ring->isHidden())
                continue;
            const QRect place = ring->geometry();
            // A ring under 2 pixels in either direction is not shaded, but it still counts towards
            // its part and gets a callout.
            if (place.width() >= 2 && place.height() >= 2)
                painter.drawImage(place.topLeft(),
                                  ShadedRing(m_photograph.copy(place), false,
                                             ring->HighlightColor(), ring->LitIntensity()));
            auto part = std::find_if(m_parts.begin(), m_parts.end(), [ring](const Part& p) {
                return p.title == ring->Title() && p.kind == kindWords(ring->HighlightType());
            });
            // The first ring of a part sets its colour and text; later rings with the same title
            // and kind add only their place.
            if (part == m_parts.end()) {
                Part added;
                added.title = ring->Title();
                added.kind = kindWords(ring->HighlightType());
                added.color = ring->HighlightColor().toQColor();
                if (const TRadioPanel* panel = ring->RadioPanel())
                    added.text = panel->Lines().join(QLatin1Char('\n'));
                m_parts.append(added);
                // Kept in step with m_parts: ranks[i] belongs to m_parts[i] until the parts are
                // reordered below.
                ranks.append(menuRank(ring->HighlightType()));
                // Appending can move the list's storage and leave the old iterator invalid, so it
                // is taken again before the ring is added through it.
                part = m_parts.end() - 1;
            }
            part->rings.append(QRectF(place));
        }
        // Numbered in the menu's order.
        QList<qsizetype> order;
        for (qsizetype i = 0; i < m_parts.size(); ++i)
            order.append(i);
        // Indexes are sorted rather than the parts, because ranks is looked up by the original
        // index. Parts of one kind keep their declared order: calibration, setting, information,
        // setting have ranks 1, 0, 2, 0, giving the order 1, 3, 0, 2, so the second part becomes
        // number 1 and the fourth number 2.
        std::stable_sort(order.begin(), order.end(),
                         [&ranks](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
        QList<Part> numbered;
        for (const qsizetype i : order) {
            numbered.append(m_parts[i]);
            numbered.back().number = int(numbered.size());
        }
        m_parts = numbered;
    }

    if (const TDipSwitch* dip = form.DipSwitch1) {
        m_hasSwitch = true;
        m_switch = DipSwitchDrawing::of(*dip, value);
    }
    // The switch value serves directly as an index into the list. A value past its end gives an
    // empty string, which the sheet shows as no position chosen if there is a switch.
    if (const TComboBox* list = form.ComboBox1)
        m_positionWords = list->Items().value(qsizetype(value));
}

// Reads the first run of digits in the words: "Position 12 of 16" gives 12. The result is -1 when
// there are no digits or the number does not fit an int.
int SetupSheet::positionNumber(const QString& words) {
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = digits.match(words);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int number = match.captured().toInt(&ok);
    return ok ? number : -1;
}

int SetupSheet::itemForPosition(const QStringList& items, int number) {
    // Must come before the search: an item without digits also reads as -1, and a negative number
    // would otherwise match it.
    if (number < 0)
        return -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (positionNumber(items[i]) == number)
            return int(i);
    }
    return -1;
}

QPageSize::PageSizeId SetupSheet::paperSize(const QLocale& locale) {
    // The territories whose standard paper is Letter; the rest of the world uses A4.
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::ElSalvador:
    case QLocale::Guatemala:
    case QLocale::Nicaragua:
    case QLocale::Panama:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

// Looks at the variables in the order in which they override one another for paper, and takes the
// first that is not empty. The system locale is used only when all three are empty or unset.
QLocale SetupSheet::paperLocale() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // Cuts off the encoding and the modifier, which are not part of the locale's name:
        // "en_US.UTF-8" becomes "en_US" and "de_DE@euro" becomes "de_DE".
        if (!value.isEmpty())
            return QLocale(value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0));
    }
    return QLocale::system();
}

// Computes the rectangles without drawing, in points from the paper's top left corner. On A4 (595
// by 842) the photograph band is 333 high and the parts begin at about 447.5, or at 607.5 when the
// position band is present, which leaves them 192 points. Areas that are not needed stay empty,
// and the drawing methods rely on that.
SetupSheet::Layout SetupSheet::layout(const QSizeF& paper) const {
    Layout l;
    l.content = QRectF(QPointF(0, 0), paper).adjusted(margin, margin, -margin, -margin);
    l.header = QRectF(l.content.left(), l.content.top(), l.content.width(), headerHeight);
    l.photograph = QRectF(l.content.left(), l.header.bottom() + gap, l.content.width(),
                          std::floor(l.content.height() * photographShare));
    if (!m_photograph.isNull()) {
        const QRectF inner = l.photograph.adjusted(calloutColumn, 0, -calloutColumn, 0);
        // The smaller ratio keeps the proportions and fits both directions. On A4 the inner area
        // is about 438 by 333, so a board of 600 by 400 is scaled by 0.73, not 0.83, and becomes
        // 438 by 292.
        const double scale =
            std::min(inner.width() / m_photograph.width(), inner.height() / m_photograph.height());
        l.picture = QRectF(0, 0, m_photograph.width() * scale, m_photograph.height() * scale);
        l.picture.moveCenter(inner.center());
        // Has to follow moveCenter, which also centres the picture vertically. This step moves it
        // up to the band's top and leaves the horizontal centring alone.
        l.picture.moveTop(inner.top());
        QList<CalloutLayout::Ring> rings;
        for (const Part& part : m_parts) {
            // A part with several rings passes each of them on under the same number, with its
            // board pixels turned into points on the page.
            for (const QRectF& r : part.rings)
                rings.append({part.number, QRectF(l.picture.left() + r.left() * scale,
                                                  l.picture.top() + r.top() * scale,
                                                  r.width() * scale, r.height() * scale)});
        }
        l.callouts = CalloutLayout::place(rings, l.picture, calloutColumn, badgeRadius);
    }
    double top = l.photograph.bottom() + gap;
    // The band is set aside when there is a switch or a position to show; otherwise the parts move
    // up by its height and the gap.
    if (m_hasSwitch || !m_positionWords.isEmpty()) {
        const double half = l.content.width() / 2;
        l.positionText = QRectF(l.content.left(), top, half, positionBandHeight);
        l.switchArea = QRectF(l.content.left() + half, top, half, positionBandHeight);
        if (m_hasSwitch)
            l.switchDrawing = DipSwitchDrawing::fit(
                m_switch, l.switchArea.adjusted(switchMarkRoom, switchMarkRoom, -switchMarkRoom,
                                                -switchMarkRoom));
        top += positionBandHeight + gap;
    }
    // On very small paper this height can be zero or negative, in which case paintParts draws
    // nothing.
    l.parts = QRectF(l.content.left(), top, l.content.width(), l.content.bottom() - top);
    return l;
}

// Expects a painter already scaled so that one unit is a point, with its origin at the paper's
// corner; render sets that up.
void SetupSheet::paint(QPainter& painter, const QSizeF& paper) const {
    const Layout l = layout(paper);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintHeader(painter, l.header);
    paintPhotograph(painter, l);
    paintPosition(painter, l);
    paintParts(painter, l.parts);
    painter.restore();
}

void SetupSheet::paintHeader(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setPen(ink);
    painter.setFont(sheetFont(20, true));
    const QRectF title(area.left(), area.top(), area.width(), 26);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, tr("%1 Setup Sheet").arg(m_cardName));
    painter.setFont(sheetFont(10));
    painter.setPen(quiet);
    // The company name on the left and the date on the right share this line.
    const QRectF line(area.left(), title.bottom() + 4, area.width(), 14);
    if (!m_companyName.isEmpty())
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_companyName);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                     tr("Date: %1").arg(m_date.toString(Qt::ISODate)));
    painter.setPen(QPen(quiet, 0.8));
    painter.drawLine(QPointF(area.left(), area.bottom() - 2),
                     QPointF(area.right(), area.bottom() - 2));
    painter.restore();
}

void SetupSheet::paintPhotograph(QPainter& painter, const Layout& l) const {
    if (m_photograph.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(l.picture, m_photograph);
    painter.setPen(QPen(quiet, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(l.picture);

    // Each leader on a white halo, so that it reads on any part of the photograph, with a dot
    // where it meets the ring; the badges over the leaders' ends.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const CalloutLayout::Callout& callout : l.callouts) {
        painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(callout.leader());
        painter.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(callout.leader());
        painter.setBrush(ink);
        painter.drawEllipse(callout.end, 1.6, 1.6);
        painter.setBrush(Qt::NoBrush);
    }
    for (const CalloutLayout::Callout& callout : l.callouts) {
        // Looks the part up by number to give the badge the colour it has in the list; the ink
        // colour is the fallback if no part has that number.
        const auto part = std::find_if(m_parts.begin(), m_parts.end(), [&callout](const Part& p) {
            return p.number == callout.number;
        });
        paintBadge(painter, callout.badge, callout.number,
                   part != m_parts.end() ? part->color : ink);
    }
    painter.restore();
}

void SetupSheet::paintPosition(QPainter& painter, const Layout& l) const {
    // The rectangle is empty when layout found neither a switch nor position words.
    if (l.positionText.isEmpty())
        return;
    painter.save();
    painter.setPen(quiet);
    painter.setFont(sheetFont(10));
    QRectF line(l.positionText.left(), l.positionText.top() + 8, l.positionText.width() - 10, 14);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, tr("Stack position"));
    painter.setPen(ink);
    painter.setFont(sheetFont(16, true));
    QRectF words(line.left(), line.bottom() + 4, line.width(), 44);
    const QString shown = m_positionWords.isEmpty() ? tr("(none chosen)") : m_positionWords;
    QRectF used;
    // The position may wrap, so the rectangle really used is fetched and the switch text is placed
    // below it.
    painter.drawText(words, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown, &used);
    if (m_hasSwitch) {
        painter.setFont(sheetFont(10));
        QRectF next(line.left(), std::max(used.bottom(), words.top() + 20) + 10, line.width(),
                    l.positionText.bottom() - used.bottom() - 10);
        QStringList states;
        for (int i = 0; i < m_switch.count; ++i)
            states << (DipSwitchGeometry::isOn(m_switch.value, m_switch.count, i)
                           ? QCoreApplication::translate("TDipSwitch", "switch %1 ON")
                           : QCoreApplication::translate("TDipSwitch", "switch %1 OFF"))
                          .arg(i + 1);
        // The list is empty for a switch with no slots, and front() must not be called then. Only
        // the first entry is capitalised, because the entries are joined into one sentence:
        // "Switch 1 ON, switch 2 OFF".
        if (!states.isEmpty())
            states.front()[0] = states.front()[0].toUpper();
        painter.drawText(next, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         tr("Set the DIP switch as drawn: %1.\nThe ON side is marked; the "
                            "switches are numbered as on the card.")
                             .arg(states.join(QCoreApplication::translate("TDipSwitch", ", "))));
    }
    painter.restore();

    if (!m_hasSwitch || l.switchDrawing.isEmpty())
        return;
    const QRectF body = l.switchDrawing;
    // The ON side is marked beside the body, so the body does without its own label.
    DipSwitchDrawing::draw(painter, body, m_switch, DipSwitchDrawing::Label::Omitted);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(ink);
    // The ON side: a bar along it and the word beside the bar, upright.
    const Qt::Edge on = DipSwitchGeometry::onEdge(m_switch.orientation);
    // Distance in points from the body to the bar. The word goes beyond the bar and still within
    // the 30 points layout kept free: on the left the bar is 5 points out and the label runs from
    // 30 to 8 points out.
    const double off = 5;
    QLineF bar;
    QRectF label;
    switch (on) {
    case Qt::LeftEdge:
        bar = QLineF(body.left() - off, body.top(), body.left() - off, body.bottom());
        label = QRectF(body.left() - switchMarkRoom, body.top(), switchMarkRoom - off - 3,
                       body.height());
        break;
    case Qt::RightEdge:
        bar = QLineF(body.right() + off, body.top(), body.right() + off, body.bottom());
        label = QRectF(body.right() + off + 3, body.top(), switchMarkRoom - off - 3, body.height());
        break;
    case Qt::BottomEdge:
        bar = QLineF(body.left(), body.bottom() + off, body.right(), body.bottom() + off);
        label =
            QRectF(body.left(), body.bottom() + off + 2, body.width(), switchMarkRoom - off - 2);
        break;
    case Qt::TopEdge:
        bar = QLineF(body.left(), body.top() - off, body.right(), body.top() - off);
        label = QRectF(body.left(), body.top() - switchMarkRoom, body.width(),
                       switchMarkRoom - off - 2);
        break;
    }
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(bar);
    painter.setPen(ink);
    painter.setFont(sheetFont(11, true));
    painter.drawText(label, Qt::AlignCenter, DipSwitchGeometry::onMark());

    // Each switch's number beyond its slot's far end.
    painter.setFont(sheetFont(9));
    const DipSwitchGeometry geometry = m_switch.geometry();
    const QTransform turn = geometry.turn();
    // Points on the page per switch pixel, needed because the geometry works in the switch's own
    // pixels.
    const double unit = body.width() / m_switch.width;
    // Dividing by the unit keeps the numbers 12 points from the slots' end on paper at any scale:
    // at 2 points per pixel it adds 6 pixels.
    const double beyond = geometry.uprightSize().height() + 12 / unit; // in switch pixels
    for (int i = 0; i < geometry.count(); ++i) {
        // Only the position is turned with the switch, not the painter, so the numbers stay
        // upright in every orientation.
        const QPointF at = turn.map(QPointF(geometry.slotCentre(i), beyond));
        const QPointF centre = body.topLeft() + at * unit;
        painter.drawText(QRectF(centre.x() - 10, centre.y() - 7, 20, 14), Qt::AlignCenter,
                         QString::number(i + 1));
    }
    painter.restore();
}

// Works in two passes: a trial that finds the text size, then the drawing. Both take their heights
// from heightOf and break columns by the same rule, so what fitted in the trial lands in the same
// column when drawn.
void SetupSheet::paintParts(QPainter& painter, const QRectF& area) const {
    if (m_parts.isEmpty() || area.height() <= 0)
        return;
    const int columns = 2;
    const double columnGap = 16;
    const double columnWidth = (area.width() - (columns - 1) * columnGap) / columns;
    const double indent = 2 * badgeRadius + 6;

    // The largest text size at which every part fits; the smallest size otherwise, cut short.
    int size = 10;
    const auto heightOf = [&](const Part& part, int textSize) {
        const QFontMetricsF title(sheetFont(textSize + 1, true));
        const QFontMetricsF text(sheetFont(textSize));
        // The width is that of the drawn text; the huge height lets the wrapped text be measured
        // without a limit.
        const QRectF box(0, 0, columnWidth - indent, 1e6);
        double h = title.boundingRect(box, Qt::TextWordWrap, part.title).height();
        if (!part.text.isEmpty())
            h += 2 + text.boundingRect(box, Qt::TextWordWrap, part.text).height();
        // An entry is never lower than its badge, and the 10 points added keep it apart from the
        // next one.
        return std::max(h, 2 * badgeRadius) + 10;
    };
    // Sizes 10 down to 7 are tried; 6 is what remains when none of them fits, and it is used
    // without a trial.
    for (; size > 6; --size) {
        double y = 0;
        int column = 0;
        bool fits = true;
        for (const Part& part : m_parts) {
            const double h = heightOf(part, size);
            // With 192 points available, heights of 80, 70 and 60 put the first two in one column
            // (150) and the third in the next (210 would be too much). The test on y keeps a part
            // that is too tall by itself from skipping an empty column.
            if (y + h > area.height() && y > 0) {
                ++column;
                y = 0;
            }
            // A part taller than the whole area cannot fit in any column, so the size fails at
            // once.
            if (column >= columns || h > area.height()) {
                fits = false;
                break;
            }
            y += h;
        }
        if (fits)
            break;
    }

    painter.save();
    double y = area.top();
    int column = 0;
    for (const Part& part : m_parts) {
        const double h = heightOf(part, size);
        if (y + h > area.bottom() && y > area.top()) {
            ++column;
            y = area.top();
        }
        // Reached only at the smallest size: the parts left after the second column is full are
        // not drawn.
        if (column >= columns)
            break;
        const double left = area.left() + column * (columnWidth + columnGap);
        paintBadge(painter, QPointF(left + badgeRadius, y + badgeRadius), part.number, part.color);
        const QRectF box(left + indent, y, columnWidth - indent, area.bottom() - y);
        painter.setPen(ink);
        painter.setFont(sheetFont(size + 1, true));
        QRectF used;
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, part.title, &used);
        painter.setFont(sheetFont(size));
        painter.setPen(quiet);
        const QFontMetricsF titleMetrics(sheetFont(size + 1, true));
        // Uses the title's width on a single line. A title long enough to wrap puts this point
        // past the box, so the test below drops the kind rather than printing it over the title;
        // at least 60 points must be free for it.
        const double titleRight = box.left() + titleMetrics.horizontalAdvance(part.title) + 6;
        if (titleRight + 60 < box.right())
            painter.drawText(QRectF(titleRight, box.top(), box.right() - titleRight, used.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, tr("(%1)").arg(part.kind));
        if (!part.text.isEmpty()) {
            painter.setPen(ink);
            // The 2 points between title and text match those counted in heightOf.
            painter.drawText(QRectF(box.left(), used.bottom() + 2, box.width(),
                                    box.bottom() - used.bottom() - 2),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, part.text);
        }
        y += h;
    }
    painter.restore();
}

// Serves any paged device. It fails when the painter cannot start on the device or cannot finish.
bool SetupSheet::render(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The full paper, not the area inside the device's margins, because layout takes off its own
    // margin.
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Point).size();
    // Turns points into device units: at 1200 dots per inch one point is about 16.7 units.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    paint(painter, paper);
    return painter.end();
}

// Returns false with a reason in error, which may be null. An existing file keeps its contents
// unless the new one is complete, since the page is first written elsewhere and put in place by
// the commit.
bool SetupSheet::writePdf(const QString& fileName, QString* error) const {
    // The save replaces the target by renaming over it: a device or a pipe there would become
    // a plain file.
    if (const QFileInfo target(fileName); target.exists() && !target.isFile()) {
        if (error)
            *error =
                target.isDir() ? tr("it is a folder") : tr("it exists and is not a regular file");
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The inner block ends the writer before the commit, so that nothing still refers to the
        // file as an open device when it is closed and renamed.
        QPdfWriter writer(&file);
        // Zero margins put the painter's origin at the paper's corner, where layout's coordinates
        // begin.
        writer.setPageLayout(QPageLayout(QPageSize(paperSize(paperLocale())), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle(tr("%1 Setup Sheet").arg(m_cardName));
        writer.setCreator(QCoreApplication::applicationName());
        if (!render(writer)) {
            // Discards what was written so far; the target is left as it was.
            file.cancelWriting();
            if (error)
                *error = tr("the page could not be drawn");
            return false;
        }
    }
    // Errors from earlier writes, such as a full disk, also come out here, so success is known
    // only after this call.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
