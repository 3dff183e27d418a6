// Readers of the bundle information keys that say where the server and the site are and which
// keychain access group and application group the two programs share. Nothing is cached.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Used when "URLDaAPI" is missing or unusable: the development server on this machine.
inline constexpr const char *urlDaAPIDeDesenvolvimento = "http://127.0.0.1:8787";
inline constexpr const char *grupoDoAppPadrao = "group.app.corvane";

// An address the programs may talk to: https anywhere, plain http only to this computer
// (127.0.0.0/8, ::1, "localhost"), where nobody else is on the path to read or rewrite it.
[[nodiscard]] bool enderecoPermitido(const QUrl &url);
// The message that stops a program whose bundle names a plain http address elsewhere than this
// computer; nothing when both addresses are allowed (or absent, or unusable: those fall back).
[[nodiscard]] std::optional<QString> recusaDosEnderecos();

[[nodiscard]] QUrl urlDaAPI();
[[nodiscard]] std::optional<QUrl> urlDoSite();
[[nodiscard]] QString grupoDoChaveiro();
[[nodiscard]] QString grupoDoApp();
