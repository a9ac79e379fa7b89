// Nasa: the picture of the day window TFrmNasa (object FrmNasa): the astronomy
// picture of a chosen day from 1 July 1995 to today, with its title,
// explanation and copyright, stepped day by day, saved as JPG, loaded in high
// resolution or opened in the browser.
//
// Made anew for each opening, not modal, on top, freed when closed. Every
// request runs on the event loop with one overall time-out and a size cap;
// closing the window aborts what is under way. The key of the service never
// appears in a text the window shows.
#pragma once

#include <QDate>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>

#include "texts/nasa/rules.h"
#include "ui/Window.h"

class DateTimeEdit;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class ServiceGet;
struct GetOutcome;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class ImageViewer;

class TFrmNasa : public Window<TFrmNasa, FormWidget> {
    Q_OBJECT
public:
    explicit TFrmNasa(QWidget* parent = nullptr);
    ~TFrmNasa() override;

    // ---- handlers ----
    // Loads the day of Calendar1.
    void Button2Click();
    // Asks the service for the day of BaseDate (today while it is empty).
    void GetImageActionExecute();
    // What a new answer's address changes: hints, buttons, explanation, copyright.
    void Edit1Change();
    // Keeps the date between 1 July 1995 and today; loads nothing.
    void Calendar1Change();
    void ButtPredClick();
    void ButtDalsiClick();
    // Opens the day's address in the browser.
    void Button3Click();
    // Saves the picture as JPG.
    void Button1Click();
    // Loads the high-resolution picture.
    void Button4Click();
    void Button5Click();
    // The viewer's picture as an empty area of the viewer's colour.
    void ClearPhoto();

    // ---- state ----
    QString BaseURL;
    QString BaseDate;
    // The last answer the window took.
    PictureAnswer Answer;
    // The picture shown (empty while there is none).
    QImage Picture;

    // ---- controls ----
    QWidget* Panel1;
    QLabel *Label1, *Label2, *Label3;
    DateTimeEdit* Calendar1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QToolButton *SpeedPred, *SpeedDalsi;
    ImageViewer* ImageViewer1;
    QPlainTextEdit* Memo1;
    QLineEdit* Edit1;
    QSplitter* Splitter1;

    // ---- test seams ----
    // One overall time-out of each request and download, in milliseconds.
    static inline int RequestTimeoutMs = 15000;
    // The day the window takes as today.
    static inline std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // True while a request or download is under way.
    bool Busy() const;

protected:
    void Translate() override;
    void FormShow() override;
    void PlaceWindow() override;
    void FormClose() override;

private:
    void BuildControls();
    void ConnectHandlers();
    // Empties title, explanation, copyright, address and picture.
    void ClearAnswer();
    void TakeAnswer(const GetOutcome& o);
    void DownloadPicture(const QString& address);
    void TakePicture(const GetOutcome& o);
    // Starts a GET with the window's headers, its time-out and size cap; a
    // redirect is followed only to an address `accept` takes.
    ServiceGet* Get(const QUrl& url, qint64 cap, bool (*accept)(const QUrl&));
    void AbortRequests();
    void Fail(const std::string& text);
    QDate CalendarDay() const;
    void SetCalendarDay(const QDate& day);

    QNetworkAccessManager* net_;
    QPointer<ServiceGet> answerReply_, pictureReply_;
};

extern TFrmNasa* FrmNasa;
