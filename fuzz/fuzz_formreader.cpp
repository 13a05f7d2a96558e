// Feeds arbitrary bytes to the form reader. A form that reads must also write, and what the
// writer writes must read back and write again to the same text.
#include "ClassRegistry.h"
#include "Component.h"
#include "EFormError.h"
#include "TCustomPanel.h"
#include "TFont.h"
#include "TForm.h"
#include "TFormReader.h"
#include "TFormWriter.h"
#include "TGraphicControl.h"
#include "TPicture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

// A control with a property of every kind a form can hold.
class TFuzzPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(uint Value READ Value WRITE setValue)
    Q_PROPERTY(uchar Count READ Count WRITE setCount)
    Q_PROPERTY(short Small READ Small WRITE setSmall)
    Q_PROPERTY(qlonglong Big READ Big WRITE setBig)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE setPicture)
    Q_PROPERTY(TPicture* Glyph READ Glyph CONSTANT)
    Q_PROPERTY(TControl* Buddy READ Buddy WRITE setBuddy)
    Q_PROPERTY(TFuzzPanel* Partner READ Partner WRITE setPartner)
    Q_PROPERTY(TFont* Font READ Font CONSTANT)
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_CLASSINFO(
        "Published",
        "Tag Title Value Count Small Big Lines Picture Glyph Buddy Partner Orientation Align "
        "Anchors BevelOuter Color Font Constraints Visible TabOrder OnClick OnMouseDown")
    Q_CLASSINFO("NoDefault", "Count")
public:
    enum TOrientationType : quint8 { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    explicit TFuzzPanel(QObject* owner = nullptr)
        : TCustomPanel(owner), m_picture(new TPicture(this)), m_glyph(new TPicture(this)),
          m_font(new TFont(this)) {}

    QString Title() const { return m_title; }
    void setTitle(const QString& v) { m_title = v; }
    uint Value() const { return m_value; }
    void setValue(uint v) { m_value = v; }
    uchar Count() const { return m_count; }
    void setCount(uchar v) { m_count = v; }
    short Small() const { return m_small; }
    void setSmall(short v) { m_small = v; }
    qlonglong Big() const { return m_big; }
    void setBig(qlonglong v) { m_big = v; }
    QStringList Lines() const { return m_lines; }
    void setLines(const QStringList& v) { m_lines = v; }
    TPicture* Picture() const { return m_picture; }
    void setPicture(TPicture* v) { m_picture->Assign(v); }
    TPicture* Glyph() const { return m_glyph; }
    TControl* Buddy() const { return m_buddy; }
    void setBuddy(TControl* v) { m_buddy = v; }
    TFuzzPanel* Partner() const { return m_partner; }
    void setPartner(TFuzzPanel* v) { m_partner = v; }
    TFont* Font() const { return m_font; }
    TOrientationType Orientation() const { return m_orientation; }
    void setOrientation(TOrientationType v) { m_orientation = v; }

private:
    QString m_title;
    uint m_value = 0;
    uchar m_count = 0;
    short m_small = 0;
    qlonglong m_big = 0;
    QStringList m_lines;
    TPicture* m_picture;
    TPicture* m_glyph;
    TControl* m_buddy = nullptr;
    TFuzzPanel* m_partner = nullptr;
    TFont* m_font;
    TOrientationType m_orientation = otUp;
};

class TFuzzSwitch : public TGraphicControl {
    Q_OBJECT
    Q_CLASSINFO("Published", "Align Anchors Enabled Visible OnMouseDown")
public:
    using TGraphicControl::TGraphicControl;
};

class TFuzzComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* Target READ Target WRITE setTarget)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(TEvent OnFire READ OnFire WRITE setOnFire)
    Q_CLASSINFO("Published", "Target Text Active OnFire")
public:
    explicit TFuzzComponent(QObject* owner = nullptr) { platform::setOwner(this, owner); }
    QObject* Target() const { return m_target; }
    void setTarget(QObject* v) { m_target = v; }
    QString Text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }
    bool Active() const { return m_active; }
    void setActive(bool v) { m_active = v; }
    TEvent OnFire() const { return m_onFire; }
    void setOnFire(const TEvent& v) { m_onFire = v; }

private:
    QObject* m_target = nullptr;
    QString m_text;
    bool m_active = true;
    TEvent m_onFire;
};

class TFuzzForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Published",
                "Caption Color Font Constraints Menu PixelsPerInch WindowState OnActivate OnCreate")
public:
    explicit TFuzzForm(QObject* owner = nullptr) : TForm(owner) {}

public slots:
    void FormCreate(QObject*) {}
    void ItemClick(QObject*) {}
    void PanelMouseDown(QObject*, int, int, int, int) {}
};

namespace {
QString formFile;

[[noreturn]] void mismatch(const QByteArray& first, const QByteArray& second) {
    fprintf(stderr, "written form does not read back the same:\n%s\n---\n%s\n", first.constData(),
            second.constData());
    abort();
}
} // namespace

// fontconfig keeps what it allocates for the offscreen platform's fonts until the process
// ends; LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_formreader";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    platform::registerPlatformClasses();
    platform::registerClass<TFuzzPanel>();
    platform::registerClass<TFuzzSwitch>();
    platform::registerClass<TFuzzComponent>();
    platform::registerClass<TFuzzForm>();
    // An empty folder: file pictures find nothing, resource pictures still load.
    static QTemporaryDir folder;
    formFile = folder.path() + QStringLiteral("/fuzz.form");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    std::unique_ptr<QObject> root;
    try {
        root.reset(TFormReader::read(text, formFile, nullptr));
    } catch (const EFormError&) {
        return 0;
    }
    // Whatever reads must write, and the written form must survive another round.
    const QByteArray first = TFormWriter::write(root.get());
    root.reset();
    try {
        root.reset(TFormReader::read(first, formFile, nullptr));
    } catch (const EFormError& e) {
        mismatch(first, e.what());
    }
    const QByteArray second = TFormWriter::write(root.get());
    if (second != first)
        mismatch(first, second);
    return 0;
}

#include "fuzz_formreader.moc"
