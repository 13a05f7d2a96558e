#include "TBoardHighlight.h"

#include "Component.h"
#include "Messages.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"

#include <QPointer>

#include <algorithm>

// The highlight's part of the menu bar: one heading per highlight type, one entry per title
// under it, made at the highlight's first paint; an entry opens and pins the popup, and the
// popup's Previous and Next open the neighbouring entry's popup.

namespace {

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}
bool isIdentifierStart(QChar c) {
    return isAsciiLetter(c) || c == u'_';
}
bool isIdentifierPart(QChar c) {
    return isIdentifierStart(c) || isAsciiDigit(c);
}

// The first item under `parent` from index `from` on whose caption is one of `captions`
// (compared exactly, "&" included), with its index in *index; null if there is none.
TMenuItem* itemCaptioned(TMenuItem* parent, const QStringList& captions, int from = 0,
                         int* index = nullptr) {
    for (int i = from; i < parent->Count(); ++i) {
        if (captions.contains(parent->Items(i)->Caption())) {
            if (index)
                *index = i;
            return parent->Items(i);
        }
    }
    return nullptr;
}

} // namespace

QString TBoardHighlight::headingCaption(THighlightType type) {
    return tr(typeRow(type).headingCaption);
}

QString TBoardHighlight::StripAmpersands(const QString& text) {
    return QString(text).remove(u'&');
}

QString TBoardHighlight::MakeIdentifier(const QString& text) {
    const auto valid = [](const QString& t) {
        if (t.isEmpty() || !isIdentifierStart(t.front()))
            return false;
        return std::all_of(t.begin() + 1, t.end(), isIdentifierPart);
    };
    if (text.isEmpty() || valid(text))
        return text;
    QString result = text;
    while (!result.isEmpty() && !isIdentifierStart(result.front()))
        result.remove(0, 1);
    for (qsizetype i = 1; i < result.size();) {
        if (isIdentifierPart(result[i]))
            ++i;
        else
            result.remove(i, 1);
    }
    return result;
}

void TBoardHighlight::AddMenuEntries() {
    if (!m_boardMenu)
        return;
    // Menu items belong to the menu's owner (the main window); a menu without one keeps them.
    QObject* owner = platform::owner(m_boardMenu);
    if (!owner)
        owner = m_boardMenu;
    const auto addEntry = [this, owner](TMenuItem* heading) {
        // A title without a letter or underscore gives no identifier stem; "Item" stands in.
        const QString stem =
            m_titleIdentifier.isEmpty() ? QStringLiteral("Item") : m_titleIdentifier;
        const QString name = platform::uniqueName(owner, stem);
        auto* entry = new TMenuItem(owner);
        entry->setObjectName(name);
        entry->setCaption(m_title);
        entry->setOnClick(TEvent(this, "MenuItemClick"));
        entry->setChecked(false);
        heading->Add(entry);
    };

    TMenuItem* root = m_boardMenu->Items();
    const TypeRow& row = typeRow(m_highlightType);
    // Only the first heading of that caption counts here.
    if (TMenuItem* heading = itemCaptioned(root, {headingCaption(m_highlightType)})) {
        if (itemCaptioned(heading, {m_title}) || m_title.isEmpty())
            return;
        addEntry(heading);
        return;
    }

    const QString name = platform::uniqueName(owner, row.headingStem);
    auto* heading = new TMenuItem(owner);
    heading->setObjectName(name);
    heading->setCaption(headingCaption(m_highlightType));
    int position = root->Count();
    // The form names its own headings ("&Help") in its own words: the untranslated and the
    // translated caption both count.
    QStringList goesBefore;
    for (const char* caption : row.headingGoesBefore)
        goesBefore << QString::fromUtf8(caption) << tr(caption);
    itemCaptioned(root, goesBefore, 0, &position);
    root->Insert(position, heading);
    if (m_title.isEmpty())
        return;
    addEntry(heading);
}

TMenuItem* TBoardHighlight::findEntry(int* index, int* count) const {
    if (!m_boardMenu)
        return nullptr;
    TMenuItem* root = m_boardMenu->Items();
    const QStringList caption{headingCaption(m_highlightType)};
    // Every heading of that caption, in order, until one holds the entry.
    int at = -1;
    while (TMenuItem* heading = itemCaptioned(root, caption, at + 1, &at)) {
        if (TMenuItem* entry = itemCaptioned(heading, {m_title}, 0, index)) {
            *count = heading->Count();
            return entry;
        }
    }
    return nullptr;
}

int TBoardHighlight::walkThroughIndex() const {
    int index = 0;
    int count = 0;
    const TMenuItem* entry = findEntry(&index, &count);
    if (!entry || !entry->Parent())
        return -1;
    const TMenuItem* heading = entry->Parent();
    const TMenuItem* root = heading->Parent();
    int before = 0;
    for (int i = 0; root && i < root->Count() && root->Items(i) != heading; ++i)
        before += root->Items(i)->Count();
    return before + index;
}

void TBoardHighlight::CheckMenuEntry(bool checked) {
    int index = 0;
    int count = 0;
    if (TMenuItem* entry = findEntry(&index, &count))
        entry->setChecked(checked);
}

void TBoardHighlight::MenuItemClick(QObject* Sender) {
    QPointer<TBoardHighlight> self = this;
    // Only a menu item of exactly that class counts as one.
    const bool checkedItem = Sender && Sender->metaObject() == &TMenuItem::staticMetaObject &&
                             static_cast<TMenuItem*>(Sender)->Checked();
    if (checkedItem) {
        if (TPopupForm* popup = m_popupWindow) {
            popup->Close();
            return;
        }
        // The linked highlight that holds the shared popup closes it.
        QPointer<QObject> sender = Sender;
        forEachLinked(LinkedWalk::All, [&sender](TBoardHighlight* linked) {
            if (sender && linked->m_popupWindow)
                linked->MenuItemClick(sender);
        });
        return;
    }
    platform::perform(this, platform::CM_MOUSEENTER, 0, 0);
    if (!self)
        return;
    Pin();
    if (!self)
        return;
    platform::perform(this, platform::CM_MOUSELEAVE, 0, 0);
    // The walk-through takes its window's focus along: closing the popup returns to this ring.
    if (self)
        takeFocus(false);
}

void TBoardHighlight::openNeighbour(int step) {
    int index = 0;
    int count = 0;
    TMenuItem* entry = findEntry(&index, &count);
    if (!entry || !entry->Parent())
        return;
    int neighbourIndex = index + step;
    if (neighbourIndex < 0)
        neighbourIndex = count - 1;
    else if (neighbourIndex >= count)
        neighbourIndex = 0;
    QPointer<TMenuItem> neighbour = entry->Parent()->Items(neighbourIndex);
    QPointer<TBoardHighlight> self = this;
    if (TPopupForm* popup = m_popupWindow)
        popup->Close();
    if (!self || !neighbour)
        return;
    neighbour->OnClick().fire(static_cast<QObject*>(this));
}

void TBoardHighlight::PreviousClick(QObject*) {
    openNeighbour(-1);
}

void TBoardHighlight::NextClick(QObject*) {
    openNeighbour(+1);
}

void TBoardHighlight::DoneClick(QObject*) {
    if (TPopupForm* popup = m_popupWindow)
        popup->Close();
}
