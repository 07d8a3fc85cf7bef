#include "common/ErrorText.h"

#include "common/ZintaraError.h"

#include <exception>
#include <new>

QString currentErrorText()
{
    try {
        throw;
    } catch (const ZintaraError& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
