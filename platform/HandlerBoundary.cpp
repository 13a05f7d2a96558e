/*
 * Sorts a caught failure by rethrowing it: a std::exception is passed on as it is, anything else
 * becomes a runtime_error saying "Unknown error".
 */
#include "HandlerBoundary.h"

#include "TApplication.h"

#include <stdexcept>

thread_local int HandlerBoundary::s_depth = 0;

void HandlerBoundary::report(QObject* sender, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        TApplication::handleException(sender, error);
    } catch (...) {
        TApplication::handleException(sender, std::runtime_error("Unknown error"));
    }
}
