#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "Texts.h"

namespace window {

// Why the desktop did not open an address, for the player and, in one line, for the log.
struct OpeningFailure {
    game::PageFailure failure;
    QString detail;
};

// Hands the address to the desktop's browser without waiting for it. Where it fails, failed is
// called once the desktop has told, perhaps before this returns, and only while context exists.
void openInBrowser(const QUrl& url, QObject* context,
                   std::function<void(const OpeningFailure&)> failed);

} // namespace window
