// A stand-in for the card maker's driver library. It exports the driver's entry points by
// name; the compile definitions drop one of them or spell them all in lower case.
#include <cstdint>
#include <cstdlib>

#if defined(_WIN32)
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The card count comes from QPLDRV_FAKE_CARDS, read at each call, and is FAKE_DEFAULT_CARDS
// without it: 2, or another number that marks a library which must not be loaded.
#ifndef FAKE_DEFAULT_CARDS
#define FAKE_DEFAULT_CARDS 2
#endif
#ifdef FAKE_LOWERCASE
FAKE_EXPORT std::int32_t getnumcards()
#else
FAKE_EXPORT std::int32_t GetNumCards()
#endif
{
    const char* cards = std::getenv("QPLDRV_FAKE_CARDS");
    return cards != nullptr ? static_cast<std::int32_t>(std::atoi(cards)) : FAKE_DEFAULT_CARDS;
}

// The other entry points are never called by the program; they only have to exist.
#define FAKE_ENTRY(name)                                                                           \
    FAKE_EXPORT std::int32_t name() {                                                              \
        return 0;                                                                                  \
    }

#ifdef FAKE_LOWERCASE
FAKE_ENTRY(querycardinfo)
FAKE_ENTRY(querybarbase)
FAKE_ENTRY(waitforirq)
FAKE_ENTRY(coswaitforirq)
FAKE_ENTRY(wdghandleirq)
FAKE_ENTRY(abortrequest)
FAKE_ENTRY(closecard)
FAKE_ENTRY(wdginit)
FAKE_ENTRY(wdgsettimeout)
FAKE_ENTRY(wdgsetresetduration)
FAKE_ENTRY(wdgpet)
FAKE_ENTRY(wdgreadtemp)
FAKE_ENTRY(wdgreadstatus)
FAKE_ENTRY(wdgstart)
FAKE_ENTRY(wdgstop)
FAKE_ENTRY(emergencyreboot)
FAKE_ENTRY(inportb)
FAKE_ENTRY(outportb)
FAKE_ENTRY(inport)
FAKE_ENTRY(outport)
FAKE_ENTRY(inportl)
FAKE_ENTRY(outportl)
FAKE_ENTRY(inportdword)
FAKE_ENTRY(outportdword)
FAKE_ENTRY(relinportb)
FAKE_ENTRY(reloutportb)
FAKE_ENTRY(relinport)
FAKE_ENTRY(reloutport)
FAKE_ENTRY(relinportl)
FAKE_ENTRY(reloutportl)
FAKE_ENTRY(relinportdword)
FAKE_ENTRY(reloutportdword)
#else
FAKE_ENTRY(QueryCardInfo)
FAKE_ENTRY(QueryBARBase)
FAKE_ENTRY(WaitForIRQ)
FAKE_ENTRY(COSWaitForIRQ)
FAKE_ENTRY(WDGHandleIRQ)
FAKE_ENTRY(AbortRequest)
FAKE_ENTRY(CloseCard)
FAKE_ENTRY(WDGInit)
FAKE_ENTRY(WDGSetTimeout)
FAKE_ENTRY(WDGSetResetDuration)
FAKE_ENTRY(WDGPet)
FAKE_ENTRY(WDGReadTemp)
FAKE_ENTRY(WDGReadStatus)
FAKE_ENTRY(WDGStart)
FAKE_ENTRY(WDGStop)
#ifndef FAKE_NO_EMERGENCY_REBOOT
FAKE_ENTRY(EmergencyReboot)
#endif
FAKE_ENTRY(InPortB)
FAKE_ENTRY(OutPortB)
FAKE_ENTRY(InPort)
FAKE_ENTRY(OutPort)
FAKE_ENTRY(InPortL)
FAKE_ENTRY(OutPortL)
FAKE_ENTRY(InPortDWord)
FAKE_ENTRY(OutPortDWord)
FAKE_ENTRY(RelInPortB)
FAKE_ENTRY(RelOutPortB)
FAKE_ENTRY(RelInPort)
FAKE_ENTRY(RelOutPort)
FAKE_ENTRY(RelInPortL)
FAKE_ENTRY(RelOutPortL)
FAKE_ENTRY(RelInPortDWord)
FAKE_ENTRY(RelOutPortDWord)
#endif
