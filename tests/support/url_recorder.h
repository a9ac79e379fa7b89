// Records the addresses the program hands to the system's browser, in place
// of the browser (QDesktopServices::setUrlHandler for http and https).
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Becomes the handler of http and https until it is destroyed.
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};
