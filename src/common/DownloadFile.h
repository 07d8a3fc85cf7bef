#pragma once

#include <QString>
#include <chrono>

// How long a fetch may wait. A server that cannot be reached costs at most
// connectTimeout; one that stops sending (or never starts) is given up once
// less than a byte a second has arrived for stallTime.
struct DownloadLimits
{
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
    std::chrono::seconds stallTime{15};
};

// Fetches url (http or https, certificates verified, the proxy of the
// environment) fresh from the server and writes the body to localPath as it
// arrives; the file is deleted and created anew once the server answers.
// With an empty localPath the body is read and dropped. True only when the
// transfer ran to its end and every byte was written.
bool DownloadFile(const QString& url, const QString& localPath, const DownloadLimits& limits = {});
