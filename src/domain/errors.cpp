/*
 * Turns exceptions into debug text, preferring toString() where the object derives from Error.
 */
#include "domain/errors.h"

namespace mirelto {

QString describeException(const std::exception &e) {
    if (auto *own = dynamic_cast<const Error *>(&e)) return own->toString();
    return QString::fromUtf8(e.what());
}

QString describeCurrentException() {
    try {
        // Rethrows to recover the type; outside a catch handler this would call std::terminate.
        throw;
    } catch (const std::exception &e) {
        return describeException(e);
    } catch (...) {
        return QStringLiteral("errore sconosciuto");
    }
}

}  // namespace mirelto
