// The cause of a failed file operation for Qt callers (core/FileFailure.h).
#pragma once

#include <QFile>
#include <QString>

#include "core/FileFailure.h"

// The cause on `path` in the user's language with the system's text after it;
// `sysError` is the errno of the failed call when it is known.
inline QString FileFailureText(const QString& path, const QString& systemText, int sysError = 0,
                               bool writing = true) {
    return QString::fromStdString(DescribeFileFailure(
        {QFile::encodeName(path).toStdString(), sysError, 0, systemText.toStdString(), writing}));
}
