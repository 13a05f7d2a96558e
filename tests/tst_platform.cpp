#include "Component.h"

#include <QtTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void numberedNamesSkipTakenOnesIgnoringCase() {
        QObject owner;
        auto* a = new QObject;
        a->setObjectName("options1");
        platform::setOwner(a, &owner);
        QCOMPARE(platform::uniqueName(&owner, "Options"), QString("Options2"));
        delete a;
        QCOMPARE(platform::uniqueName(&owner, "Options"), QString("Options1"));
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
