#include "DisplayCheck.h"

#include "Translations.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>

#if defined(SETTINGS_HAVE_XCB)
#include <xcb/xcb.h>
#endif

// Qt aborts when the platform it is to start cannot start: an unknown name, or an X display
// that does not open. That is found out here first and said in one plain line.

namespace {

// A message of the display check in the user's language.
QString said(const char* source) {
    return Translations::beforeStart("DisplayCheck", source);
}

// The folders Qt looks for platform plugins in: the one named by QT_QPA_PLATFORM_PLUGIN_PATH
// or -platformpluginpath, the platforms folders under QT_PLUGIN_PATH, and Qt's own.
QStringList platformFolders(const QString& pluginFolder) {
    QStringList folders;
    if (!pluginFolder.isEmpty())
        folders.append(pluginFolder);
    const QString pluginPath = qEnvironmentVariable("QT_PLUGIN_PATH");
    for (const QString& folder : pluginPath.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders.append(folder + QStringLiteral("/platforms"));
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return folders;
}

// The names a platform plugin file answers to, read from its metadata (nothing is loaded);
// none when the file is no platform plugin.
QStringList platformKeys(const QString& file) {
    const QJsonObject metaData = QPluginLoader(file).metaData();
    if (!metaData.value(QStringLiteral("IID"))
             .toString()
             .contains(QStringLiteral("QPlatformIntegrationFactoryInterface")))
        return {};
    QStringList keys;
    const QJsonArray values = metaData.value(QStringLiteral("MetaData"))
                                  .toObject()
                                  .value(QStringLiteral("Keys"))
                                  .toArray();
    for (const QJsonValue& key : values)
        keys.append(key.toString());
    return keys;
}

// The platform plugins there are, by the names they answer to.
QStringList platformNames(const QStringList& folders) {
    QStringList names;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            for (const QString& key : platformKeys(file.absoluteFilePath())) {
                if (!names.contains(key, Qt::CaseInsensitive))
                    names.append(key);
            }
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Whether a plugin file named as Qt names its own (libqxcb.so for "xcb") answers to `name`:
// that file alone is read, where listing every plugin reads them all. A name that is not one
// plain word names no file here: the file would lie outside the plugin folders.
bool ownPluginAnswers(const QStringList& folders, const QString& name) {
    const bool plainWord = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'-' || c == u'_';
    });
    if (!plainWord)
        return false;
    const QString file = QStringLiteral("/libq%1.so").arg(name.toLower());
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + file) &&
            platformKeys(folder + file).contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

#if defined(SETTINGS_HAVE_XCB)
bool x11DisplayOpens(const QByteArray& display) {
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}
#endif

} // namespace

bool DisplayCheck::usable(int argc, char** argv) {
    // Qt's own options, with one dash or two, which a command line may use to choose.
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QString pluginFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    QByteArray display; // an X display named by -display; DISPLAY otherwise
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArray option(argv[i]);
        if (option.startsWith("--"))
            option.remove(0, 1);
        if (option == "-platform")
            platform = argv[++i];
        else if (option == "-platformpluginpath")
            pluginFolder = QString::fromLocal8Bit(argv[++i]);
        else if (option == "-display")
            display = argv[++i];
    }
    if (platform.isEmpty()) {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
        // Popups place themselves: in a Wayland session, run through XWayland.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            !qEnvironmentVariableIsEmpty("DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            platform = "xcb";
        } else {
            // What Qt tries then: Wayland if the session has it, then X11.
            platform = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
        }
#else
        return true; // the system's own platform
#endif
    }

    const QStringList folders = platformFolders(pluginFolder);
    std::optional<QStringList> known; // every plugin's names, read once when needed
    const auto isKnown = [&](const QString& name) {
        if (ownPluginAnswers(folders, name))
            return true;
        if (!known)
            known = platformNames(folders);
        // Without plugin files (a static Qt) there is nothing to check a name against.
        return known->isEmpty() || known->contains(name, Qt::CaseInsensitive);
    };
    bool x11Tried = false;
    for (const QByteArray& entry : platform.split(';')) {
        const QString name = QString::fromLocal8Bit(entry.split(':').first()); // options follow
        if (!isKnown(name))
            continue;
        if (name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) != 0)
            return true;
#if defined(SETTINGS_HAVE_XCB)
        x11Tried = true;
        if (x11DisplayOpens(display))
            return true;
#else
        return true;
#endif
    }

    if (x11Tried) {
        if (display.isEmpty())
            display = qgetenv("DISPLAY");
        const QString message =
            display.isEmpty()
                ? said(QT_TRANSLATE_NOOP("DisplayCheck",
                                         "Settings needs a graphical display: start it from a "
                                         "desktop session, or run `xvfb-run tq-serio-x-settings` "
                                         "(package xvfb), or set QT_QPA_PLATFORM=offscreen."))
                : said(QT_TRANSLATE_NOOP("DisplayCheck",
                                         "Settings needs a graphical display (the display \"%1\" "
                                         "does not open): start it from a desktop session, or run "
                                         "`xvfb-run tq-serio-x-settings` (package xvfb), or set "
                                         "QT_QPA_PLATFORM=offscreen."))
                      .arg(QString::fromLocal8Bit(display));
        std::fprintf(stderr, "%s\n", qPrintable(message));
    } else {
        if (!known)
            known = platformNames(folders);
        const QString which = known->isEmpty() ? said(QT_TRANSLATE_NOOP("DisplayCheck", "none"))
                                               : known->join(QStringLiteral(", "));
        std::fprintf(stderr, "Settings: %s\n",
                     qPrintable(said(QT_TRANSLATE_NOOP("DisplayCheck",
                                                       "no display platform \"%1\"; the ones "
                                                       "there are: %2."))
                                    .arg(QString::fromLocal8Bit(platform), which)));
    }
    return false;
}

// Qt takes QT_SCALE_FACTOR as it comes; a value that is not a positive number (0, negative,
// nan, inf) leaves the program running with no window that can be seen, and so do factors
// so small that a window shrinks to nothing or so large that it cannot be made.
void DisplayCheck::dropUnusableScaleFactor() {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    constexpr double smallest = 0.25;
    constexpr double largest = 8;
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (!ok || (factor >= smallest && factor <= largest))
        return; // Qt itself ignores what is not a number
    std::fprintf(stderr, "Settings: %s\n",
                 qPrintable(said(QT_TRANSLATE_NOOP("DisplayCheck",
                                                   "QT_SCALE_FACTOR=%1 is ignored: a scale factor "
                                                   "is a number from %2 to %3"))
                                .arg(QString::fromLocal8Bit(value), QString::number(smallest),
                                     QString::number(largest))));
    qunsetenv("QT_SCALE_FACTOR");
}
