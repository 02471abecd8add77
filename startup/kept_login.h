#pragma once
// The broker login kept in the desktop's keyring (the Secret Service, through QtKeychain), and
// only there: one item of service "tickwin", key "broker-login", holding the ID and the password.
// Nothing falls back to a file. USER / KeyringLogin in the settings file says that one is kept, so
// a program whose user never asked for it never talks to the keyring, nor makes it prompt.
//
// Each call waits for the keyring's answer in a local event loop.

#include <QString>

namespace tickwin::startup {

// An ID and a password that wipe their characters when they go.
struct Login {
    QString id;
    QString password;
    Login() = default;
    Login(const Login&) = delete;
    Login& operator=(const Login&) = delete;
    ~Login();
};

enum class KeyringOutcome {
    Done,     // stored, removed, or read
    NoneKept, // a read or a removal found no login kept
    Refused,  // no Secret Service answered, or it stayed locked: nothing was stored
};

struct KeyringAnswer {
    KeyringOutcome outcome = KeyringOutcome::Refused;
    QString reason; // the keyring's own words when refused, for a terminal
};

// Stores the login and marks it kept in the settings file in folder. An ID holding a line end
// is refused (it could not be told from the password when read back).
KeyringAnswer KeepLogin(const QString& id, const QString& password, const QString& folder);
// Removes the login, and the mark; NoneKept when there was none in the keyring.
KeyringAnswer ForgetLogin(const QString& folder);
// Reads the kept login into login.
KeyringAnswer ReadKeptLogin(Login& login);
// Whether the settings file says a login is kept: the one test before any read.
bool LoginMarkedKept(const QString& folder);

} // namespace tickwin::startup
