#include "startup/kept_login.h"

#include "common/setting_keys.h"
#include "common/setting_reader.h"
#include "common/setting_writes.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QMap>
#include <qt6keychain/keychain.h>

namespace tickwin::startup {
namespace {

const QString kService = QStringLiteral("tickwin");
const QString kKey = QStringLiteral("broker-login");

void Wipe(QString& text) {
    text.fill(u'\0');
    text.clear();
}

// Starts the job and waits for its end; the job never falls back to a file of its own.
void RunJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(kKey);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    if (!finished)
        loop.exec();
}

// QtKeychain reads an item that is locked, and whose unlocking was refused, as no item at all.
// The Secret Service's own search tells the two apart without touching a secret; a desktop
// whose keyring is no Secret Service (KWallet's own interface) gives no answer, and nothing kept
// stays nothing kept.
bool KeptItemLocked() {
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    QDBusMessage search = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    // The attributes QtKeychain gives its items on the Secret Service.
    search << QVariant::fromValue(
        Attributes{{QStringLiteral("server"), kService}, {QStringLiteral("user"), kKey}});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(search);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return false;
    const auto locked = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1));
    return !locked.isEmpty();
}

KeyringAnswer AnswerOf(const QKeychain::Job& job) {
    switch (job.error()) {
    case QKeychain::NoError:
        return {KeyringOutcome::Done, {}};
    case QKeychain::EntryNotFound:
        return {KeyringOutcome::NoneKept, {}};
    default:
        return {KeyringOutcome::Refused, job.errorString()};
    }
}

} // namespace

Login::~Login() {
    Wipe(id);
    Wipe(password);
}

KeyringAnswer KeepLogin(const QString& id, const QString& password, const QString& folder) {
    if (id.contains(u'\n') || id.contains(u'\r'))
        return {KeyringOutcome::Refused, QStringLiteral("a login ID holds no line end")};
    // The item holds "ID\npassword"; the text is wiped once the job that copied it is gone.
    QString secret = id + u'\n' + password;
    KeyringAnswer answer;
    {
        QKeychain::WritePasswordJob job(kService);
        job.setTextData(secret);
        RunJob(job);
        answer = AnswerOf(job);
    }
    Wipe(secret);
    if (answer.outcome == KeyringOutcome::Done)
        common::WriteSetting(common::keys::KeyringLogin, QStringLiteral("1"), folder);
    return answer;
}

KeyringAnswer ForgetLogin(const QString& folder) {
    // The keyring's removal of a missing item succeeds; a read tells whether there was one.
    KeyringAnswer answer;
    {
        Login kept;
        answer = ReadKeptLogin(kept);
    }
    if (answer.outcome == KeyringOutcome::Done) {
        QKeychain::DeletePasswordJob job(kService);
        RunJob(job);
        answer = AnswerOf(job);
    }
    if (answer.outcome != KeyringOutcome::Refused)
        common::WriteSetting(common::keys::KeyringLogin, QStringLiteral("0"), folder);
    return answer;
}

KeyringAnswer ReadKeptLogin(Login& login) {
    QString secret;
    KeyringAnswer answer;
    {
        QKeychain::ReadPasswordJob job(kService);
        RunJob(job);
        answer = AnswerOf(job);
        if (answer.outcome == KeyringOutcome::Done)
            secret = job.textData();
    }
    if (answer.outcome == KeyringOutcome::NoneKept && KeptItemLocked())
        return {KeyringOutcome::Refused, QStringLiteral("the keyring stayed locked")};
    if (answer.outcome == KeyringOutcome::Done) {
        const qsizetype cut = secret.indexOf(u'\n');
        if (cut < 0) {
            answer = {KeyringOutcome::NoneKept, {}};
        } else {
            login.id = secret.left(cut);
            login.password = secret.mid(cut + 1);
        }
    }
    Wipe(secret);
    return answer;
}

bool LoginMarkedKept(const QString& folder) {
    return common::Settings(folder).isOn(common::keys::KeyringLogin);
}

} // namespace tickwin::startup
