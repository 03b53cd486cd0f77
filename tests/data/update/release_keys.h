/*
 * Supplies what the update tests need around the code they exercise: fresh signing keys, with
 * signatures in raw and published form, and a recorder for Qt's log messages. Key pairs are
 * random, so a test must sign its data at run time and cannot store a signature. The recorder
 * swaps the process-wide message handler for as long as it lives and puts the previous one back at
 * the end.
 */
#pragma once

// Ed25519 key pairs made for one test, and the log lines written while a test runs.

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <sodium.h>

namespace mirelto::testing {

struct TestKeyPair {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];

    TestKeyPair() {
        // sodium_init() returns 1 when the library is already set up, so only a negative result is
        // a failure and many pairs can be made in one process.
        if (sodium_init() < 0) throw std::runtime_error("libsodium");
        crypto_sign_keypair(pk, sk);
    }
    QString publicBase64() const {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toBase64());
    }
    QByteArray signature(const QByteArray &message) const {
        QByteArray sig(crypto_sign_BYTES, '\0');
        // The buffer already has the fixed length of a detached signature, so the length output is
        // not needed.
        crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()), sk);
        return sig;
    }
    // The signature file as published: Base64 and a line break.
    QByteArray signatureFile(const QByteArray &message) const { return signature(message).toBase64() + "\n"; }
};

// Collects the debug lines written while it exists (one at a time).
class LogCapture {
public:
    LogCapture() {
        // Set before the handler is installed, so the first message already finds its collector.
        current() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QStringList lines() const {
        QMutexLocker lock(&mutex_);
        return lines_;
    }
    bool contains(const QString &part) const {
        for (const QString &l : lines())
            if (l.contains(part)) return true;
        return false;
    }
    int count(const QString &part) const {
        int n = 0;
        for (const QString &l : lines())
            if (l.contains(part)) ++n;
        return n;
    }

private:
    static LogCapture *&current() {
        static LogCapture *c = nullptr;
        return c;
    }
    // Keeps messages of every type and does not pass them on to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &msg) {
        if (LogCapture *c = current()) {
            QMutexLocker lock(&c->mutex_);
            c->lines_ << msg;
        }
    }
    QtMessageHandler previous_ = nullptr;
    mutable QMutex mutex_;
    QStringList lines_;
};

}  // namespace mirelto::testing
