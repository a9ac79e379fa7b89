// The picture of the day window: what its buttons, its date and the answers of
// the service do.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "texts/Nasa.h"
#include "ui/FileFailureText.h"
#include "texts/nasa/viewer.h"
#include "ui/DateTimeEdit.h"
#include "ui/Files.h"
#include "ui/map/ServiceGet.h"
#include "ui/map/ServiceUrl.h"

namespace {

// The texts of the window's own notices.
enum : int {
    kServiceError = 2212,   // the service answered with an error
    kBadAnswer = 2213,      // an answer that cannot be read
    kNoAnswer = 2214,       // no answer in time
    kNoConnection = 2215,   // the connection failed
    kNoPicture = 2216,      // the picture could not be loaded
    kTooLarge = 2217,       // the picture is too large
    kSaveFailed = 2218,     // the picture could not be saved
    kBadAddress = 2219,     // an address of the answer that is no web address
    kAnswerTooLarge = 4980, // the answer of the service is too large
    kBadService = 4981,     // the service's address in the settings is refused
    kNoPictureDay = 4982,   // the service has no picture of the day asked for
    kBadRedirect = 4983,    // the service sent the request on to a refused address
    kTooManyRedirects = 4971,  // the service sent the request on too many times
    kRefusedAddress = 4972,    // a web address of the answer that the program does not use
};

std::string Phrase(int n) { return GetPhrase(n); }

// The reason a request failed, in the program's words; the system's own text
// names the address with its query, which holds the key, so it is never shown.
// `picture`: the download of a picture, else the question to the service.
std::string FailureText(const GetOutcome& o, bool picture) {
    switch (o.failure) {
    case GetFailure::RedirectRefused: return Phrase(kBadRedirect);
    case GetFailure::TooManyRedirects: return Phrase(kTooManyRedirects);
    case GetFailure::TooLarge: return Phrase(picture ? kTooLarge : kAnswerTooLarge);
    case GetFailure::TimedOut: return Phrase(kNoAnswer);
    default: break;
    }
    const QString where = PictureRequestPlace(o.url);
    if (o.status >= 400)
        return Phrase(kServiceError) + " (HTTP " + std::to_string(o.status) + ", " + where.toStdString() + ")";
    return Phrase(kNoConnection) + " (" + where.toStdString() + ")";
}

// The notice of an address of the answer the window does not use: one that is
// no web address at all, or a web address the rule of addresses refuses.
std::string UnusedAddressText(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    return Phrase(web ? kRefusedAddress : kBadAddress);
}

}  // namespace

// ---- requests --------------------------------------------------------------------

ServiceGet* TFrmNasa::Get(const QUrl& url, qint64 cap, bool (*accept)(const QUrl&)) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    request.setRawHeader("Accept-Charset", "UTF-8, *;q=0.8");
    // One overall time-out, name lookup included; a redirect goes only where the
    // first address could have gone; a body beyond the cap ends the transfer.
    return new ServiceGet(net_, request, {accept, cap, RequestTimeoutMs}, this);
}

void TFrmNasa::AbortRequests() {
    for (QPointer<ServiceGet>* r : {&answerReply_, &pictureReply_}) {
        if (!*r) continue;
        ServiceGet* get = r->data();
        *r = nullptr;
        get->abort();
        get->deleteLater();
    }
}

bool TFrmNasa::Busy() const { return answerReply_ || pictureReply_; }

void TFrmNasa::Fail(const std::string& text) { ShowNotice(text, this); }

// ---- the answer ------------------------------------------------------------------

void TFrmNasa::ClearAnswer() {
    Answer = PictureAnswer{};
    Label2->clear();
    Memo1->clear();
    Label3->clear();
    Label3->hide();
    {
        QSignalBlocker b(Edit1);
        Edit1->clear();
    }
    Button3->setToolTip(QString());
    Button1->setEnabled(false);
    Button4->setEnabled(false);
    Picture = QImage();
    ClearPhoto();
}

void TFrmNasa::Button2Click() {
    BaseDate = PictureBaseDate(CalendarDay());
    GetImageActionExecute();
}

void TFrmNasa::GetImageActionExecute() {
    AbortRequests();
    ClearAnswer();
    const QUrl url(PictureRequestUrl(BaseURL, BaseDate));
    if (!IsPictureServiceAddress(url)) {
        Fail(Phrase(kBadService));
        return;
    }
    ServiceGet* get = Get(url, kPictureAnswerCap, IsPictureServiceAddress);
    answerReply_ = get;
    On(get, &ServiceGet::finished, [this, get] {
        if (answerReply_ != get) return;
        answerReply_ = nullptr;
        get->deleteLater();
        TakeAnswer(get->outcome());
    });
}

void TFrmNasa::TakeAnswer(const GetOutcome& o) {
    const QByteArray& body = o.body;
    if (o.failure == GetFailure::None && IsNoPictureDay(o.status, body)) {
        Fail(Phrase(kNoPictureDay));
        return;
    }
    if (o.failure != GetFailure::None || o.status >= 400) {
        Fail(FailureText(o, false));
        return;
    }
    const PictureAnswer a = ParsePictureAnswer(body);
    if (!a.ok) {
        Fail(Phrase(kBadAnswer));
        return;
    }
    Answer = a;
    Label2->setText(a.title);
    // A new address drives the rest of the window, once per answer.
    Edit1->setText(a.url);
    if (a.IsImage()) DownloadPicture(a.url);
}

void TFrmNasa::Edit1Change() {
    const QString address = Edit1->text();
    if (address.isEmpty()) return;
    Button3->setToolTip(address);
    if (!Answer.mediaType.isEmpty()) {
        if (Answer.IsImage()) {
            Button1->setEnabled(!Picture.isNull());
            Memo1->setPlainText(Answer.explanation);
        } else {
            // A video or another page: offered to the browser instead.
            if (AskQuestion(Phrase(1503) + "\r" + Phrase(1504), this)) Button3Click();
            Memo1->clear();
            ClearPhoto();
            Button1->setEnabled(false);
        }
    } else {
        Memo1->setPlainText(Answer.explanation);
    }
    Button4->setEnabled(Answer.mediaType == QLatin1String("image") && !Answer.hdurl.isEmpty());
    if (!Answer.copyright.isEmpty()) {
        Label3->setText(QStringLiteral("© ") + Answer.copyright);
        Label3->show();
    } else {
        Label3->clear();
        Label3->hide();
    }
}

// ---- the picture -----------------------------------------------------------------

void TFrmNasa::DownloadPicture(const QString& address) {
    const QUrl url(address);
    if (!IsPictureAddress(url)) {
        Fail(UnusedAddressText(url));
        return;
    }
    if (pictureReply_) {
        ServiceGet* old = pictureReply_.data();
        pictureReply_ = nullptr;
        old->abort();
        old->deleteLater();
    }
    ServiceGet* get = Get(url, kPictureCap, IsPictureAddress);
    pictureReply_ = get;
    On(get, &ServiceGet::finished, [this, get] {
        if (pictureReply_ != get) return;
        pictureReply_ = nullptr;
        get->deleteLater();
        TakePicture(get->outcome());
    });
}

void TFrmNasa::TakePicture(const GetOutcome& o) {
    if (o.failure != GetFailure::None || o.status >= 400) {
        Fail(Phrase(kNoPicture) + "\n" + FailureText(o, true));
        return;
    }
    QByteArray bytes = o.body;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A picture of absurd dimensions is refused before it is decoded.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > 100'000'000) {
        Fail(Phrase(kTooLarge));
        return;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        Fail(Phrase(kNoPicture));
        return;
    }
    Picture = image;
    ImageViewer1->SetPicture(image);
    ImageViewer1->BestFit();
    if (Answer.IsImage()) Button1->setEnabled(true);
}

void TFrmNasa::ClearPhoto() {
    QImage blank(std::max(1, ImageViewer1->width()), std::max(1, ImageViewer1->height()), QImage::Format_RGB32);
    blank.fill(ImageViewer::kBackground);
    ImageViewer1->SetPicture(blank);
    ImageViewer1->BestFit();
}

// ---- the date --------------------------------------------------------------------

QDate TFrmNasa::CalendarDay() const {
    const CivilDate d = Calendar1->civilDate();
    return QDate(d.year, d.month, d.day);
}

void TFrmNasa::SetCalendarDay(const QDate& day) { Calendar1->setCivilDate(day.year(), day.month(), day.day()); }

void TFrmNasa::Calendar1Change() {
    const PictureDayLimits l = LimitPictureDay(CalendarDay(), Today());
    if (l.day != CalendarDay()) SetCalendarDay(l.day);
    SpeedDalsi->setEnabled(l.next);
    SpeedPred->setEnabled(l.previous);
}

void TFrmNasa::ButtPredClick() {
    SetCalendarDay(CalendarDay().addDays(-1));
    Calendar1Change();
    Button2Click();
}

void TFrmNasa::ButtDalsiClick() {
    const QDate next = CalendarDay().addDays(1);
    if (next > Today()) return;
    SetCalendarDay(next);
    Calendar1Change();
    Button2Click();
}

// ---- the buttons -----------------------------------------------------------------

void TFrmNasa::Button3Click() {
    const QUrl url(Edit1->text());
    if (Edit1->text().isEmpty()) return;
    if (!IsPictureAddress(url)) {
        Fail(UnusedAddressText(url));
        return;
    }
    OpenUrlWithSystem(url);
}

void TFrmNasa::Button1Click() {
    if (Picture.isNull()) return;
    QString path = ChooseSaveFile ? ChooseSaveFile(this, QString::fromStdString(DataFolder),
                                                   QStringLiteral("JPG (*.jpg *.JPG)"), QStringLiteral("jpg"))
                                  : QString();
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".jpg");
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format != "png" && format != "bmp") format = "jpg";
    // Written beside the target and renamed when whole: an older file stays until then.
    QSaveFile file(path);
    QString reason;
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QImageWriter writer(&file, format);
        if (format == "jpg") writer.setQuality(92);
        ok = writer.write(Picture.convertToFormat(QImage::Format_RGB32));
        if (!ok) reason = writer.errorString();
    } else {
        reason = file.errorString();
    }
    if (ok) ok = file.commit();
    if (!ok) {
        if (reason.isEmpty()) reason = file.errorString();
        file.cancelWriting();
        reason = FileFailureText(path, reason);
        Fail(Phrase(kSaveFailed) + "\n" + path.toStdString() + "\n" + reason.toStdString());
        return;
    }
    ShowNotice(Phrase(1506), this);
}

void TFrmNasa::Button4Click() {
    if (!Answer.IsImage() || Answer.hdurl.isEmpty()) return;
    DownloadPicture(Answer.hdurl);
}

void TFrmNasa::Button5Click() { close(); }
