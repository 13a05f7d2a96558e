/*
 * Keeps one process-wide table from lower-cased class name to factory, so lookups ignore case and
 * registering a name again replaces its earlier factory.
 */
#include "ClassRegistry.h"

#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QHash>

namespace platform {

namespace {
QHash<QString, ClassFactory>& classes() {
    // Built on first use, so registering works even while other static objects are still being
    // initialised.
    static QHash<QString, ClassFactory> table;
    return table;
}
} // namespace

void registerClass(const QString& className, ClassFactory factory) {
    classes().insert(className.toLower(), std::move(factory));
}

QObject* createInstance(const QString& className, QObject* owner) {
    auto it = classes().constFind(className.toLower());
    return it == classes().constEnd() ? nullptr : (*it)(owner);
}

bool isRegistered(const QString& className) {
    return classes().contains(className.toLower());
}

void registerPlatformClasses() {
    registerClass<TForm>();
    registerClass<TMainMenu>();
    registerClass<TMenuItem>();
}

} // namespace platform
