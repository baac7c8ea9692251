#pragma once
// The mail session of the mailbox window on a thread of its own: the POP3 and SMTP clients
// block, so the window hands them work here and keeps painting and answering keys. The
// clients are used on this thread only. A cancel flag stops a transfer within a second.

#include "platform/mail/pop3.h"
#include "platform/mail/smtp.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace koersgok {

class PostbusDraad {
public:
    using Werk = std::function<void(Pop3Client& pop, SmtpClient& smtp)>;

    PostbusDraad();
    // Cancels what runs, ends both sessions (the server then carries out deletions) and
    // stops the thread.
    ~PostbusDraad();
    PostbusDraad(const PostbusDraad&) = delete;
    PostbusDraad& operator=(const PostbusDraad&) = delete;

    // Runs werk on the thread after the work given before; returns at once. Results go back
    // to the window with QMetaObject::invokeMethod(window, ..., Qt::QueuedConnection).
    void Voer(Werk werk);
    // Runs werk on the thread and waits for it: for one short command only.
    void VoerEnWacht(Werk werk);

    // Set: the transfer under way stops (within a second) and fails as cancelled.
    std::atomic<bool>& Afbreken() { return m_afbreken; }

private:
    struct Stil;
    std::unique_ptr<Stil> m_stil; // the clients' events: the window needs none of them
    std::atomic<bool> m_afbreken{false};
    std::unique_ptr<Pop3Client> m_pop;
    std::unique_ptr<SmtpClient> m_smtp;
    QThread m_draad;
    QObject* m_context; // lives on m_draad: the work runs in its thread
};

} // namespace koersgok
