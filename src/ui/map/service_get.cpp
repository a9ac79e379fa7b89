// A service GET that follows its redirects hop by hop.
#include "ui/map/ServiceGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "core/Phrases.h"
#include "ui/map/ServiceUrl.h"

namespace {

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

QByteArray ServiceLanguage() { return LanguageIndex == 0 ? "cs" : LanguageIndex == 1 ? "sk" : "en"; }

ServiceGet::ServiceGet(QNetworkAccessManager* network, const QNetworkRequest& request, Limits limits,
                       QObject* parent)
    : QObject(parent), network_(network), request_(request), limits_(std::move(limits)),
      deadline_(new QTimer(this)) {
    // Headers set by the caller are kept; only missing ones are filled in.
    if (!request_.hasRawHeader("User-Agent")) request_.setHeader(QNetworkRequest::UserAgentHeader, ServiceUserAgent());
    if (!request_.hasRawHeader("Accept-Language")) request_.setRawHeader("Accept-Language", ServiceLanguage());
    // Each hop is asked for by this object, checked first.
    request_.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // One deadline covers the whole GET, every hop included; on timeout end() drops the reply in
    // flight.
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] { end(GetFailure::TimedOut); });
    deadline_->start(limits_.timeoutMs);
    const QUrl first = request_.url();
    // Deferring the refusal lets the caller connect finished before it fires.
    if (limits_.accept && !limits_.accept(first)) {
        // Told from the event loop, as every other end.
        outcome_.url = first;
        QTimer::singleShot(0, this, [this] { end(GetFailure::RedirectRefused); });
        return;
    }
    startHop(first);
}

ServiceGet::~ServiceGet() {
    done_ = true;
    dropReply();
}

void ServiceGet::abort() {
    // Unlike end(), abort() never emits finished, and done_ makes every later handler return at
    // once.
    if (done_) return;
    done_ = true;
    deadline_->stop();
    dropReply();
}

void ServiceGet::dropReply() {
    if (!reply_) return;
    QNetworkReply* r = reply_.data();
    reply_ = nullptr;
    // Disconnecting before abort keeps the reply's own finished signal from reaching hopFinished.
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

void ServiceGet::startHop(const QUrl& url) {
    outcome_.url = url;
    QNetworkRequest hop(request_);
    hop.setUrl(url);
    QNetworkReply* reply = network_->get(hop);
    reply_ = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &ServiceGet::checkSize);
    connect(reply, &QNetworkReply::readyRead, this, &ServiceGet::checkSize);
    connect(reply, &QNetworkReply::finished, this, &ServiceGet::hopFinished);
}

void ServiceGet::checkSize() {
    if (!reply_ || done_) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A declared Content-Length or the bytes already buffered over cap ends the GET before the
    // body is read.
    if ((length.isValid() && length.toLongLong() > limits_.cap) || reply_->bytesAvailable() > limits_.cap) {
        end(GetFailure::TooLarge);
    }
}

void ServiceGet::hopFinished() {
    if (done_ || !reply_) return;
    QNetworkReply* reply = reply_.data();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    outcome_.status = status;
    // The raw header: Qt's parsed one drops a relative address.
    const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location").trimmed());
    // A redirect status without a usable Location is handled below as a final answer.
    if (IsRedirect(status) && location.isValid() && !location.isEmpty()) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->deleteLater();
        // Resolved against the current hop's address; a refused or excess target is stored in
        // outcome_.url so the caller can see where it led.
        const QUrl next = outcome_.url.resolved(location);
        // redirects counts hops already followed; once it has reached kMaxRedirects the next one
        // fails.
        if (outcome_.redirects >= kMaxRedirects) {
            outcome_.url = next;
            return end(GetFailure::TooManyRedirects);
        }
        if (limits_.accept && !limits_.accept(next)) {
            outcome_.url = next;
            return end(GetFailure::RedirectRefused);
        }
        ++outcome_.redirects;
        startHop(next);
        return;
    }
    // An error status is an answer; a broken or missing connection is none, even
    // after a status line (the body would be cut short).
    const int error = reply->error();
    // In Qt's error enum 201–299 are content errors and 401–499 server errors, the kinds an HTTP
    // error status produces; with a status present these still deliver the body.
    const bool statusError = (error >= 201 && error < 300) || (error >= 401 && error < 500);
    if (error != QNetworkReply::NoError && (status == 0 || !statusError)) return end(GetFailure::Connection);
    // Reading cap + 1 tells a body of exactly cap, which passes, from one over it.
    QByteArray body = reply->read(limits_.cap + 1);
    if (body.size() > limits_.cap) return end(GetFailure::TooLarge);
    outcome_.body = std::move(body);
    end(GetFailure::None);
}

void ServiceGet::end(GetFailure failure) {
    if (done_) return;
    done_ = true;
    deadline_->stop();
    outcome_.failure = failure;
    // A failure never hands out a partial body.
    if (failure != GetFailure::None) outcome_.body.clear();
    dropReply();
    emit finished();
}
