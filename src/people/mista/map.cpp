// The places window's map, address search and the saving of the marker as a
// place with the state of its country and region.
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <cmath>
#include <set>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Dataset.h"
#include "people/Mista.h"
#include "people/mista/regions.h"
#include "shell/Databases.h"
#include "ui/Glow.h"
#include "ui/Phrases.h"
#include "ui/map/Geocoder.h"
#include "ui/map/MapView.h"
#include "ui/map/ServiceGet.h"

namespace {

Geocoder ServiceGeocoder() {
    Geocoder g(Q(ReadSetting(keys::GeocodeUrl)), Q(ReadSetting(keys::GmapApiKey)));
    g.setLanguage(QString::fromLatin1(ServiceLanguage()));
    return g;
}

// The first line of a failed call's message: the service's redirect told as
// such, every other failure as the address not found.
std::string FailureLine(GeoStatus s, int notFound) {
    if (s == GeoStatus::RedirectRefused) return GetPhrase(4973);
    if (s == GeoStatus::TooManyRedirects) return GetPhrase(4974);
    return GetPhrase(notFound);
}

// The IDs of the states rows (all of them, whatever the filter) with the code.
std::set<int> StatesWithCode(const db::Dataset& s, const std::string& code) {
    std::set<int> ids;
    if (code.empty() || !s.hasField("Kod")) return ids;
    for (int i = 0; i < s.totalCount(); ++i) {
        const db::Record r = s.anyRecordAt(i);
        if (r.asText("Kod") == code) ids.insert(static_cast<int>(r.asInt("ID")));
    }
    return ids;
}

}  // namespace

// A close asked for while a geocoding call waited happens after it.
struct TFrmMista::AfterCall {
    TFrmMista* w;
    ~AfterCall() {
        if (w->closePending_) {
            w->closePending_ = false;
            QTimer::singleShot(0, w, [w = w] { w->close(); });
        }
    }
};

void TFrmMista::UkazMisto(double latitude, double longitude) {
    if (!(std::fabs(latitude) < 90 && std::fabs(longitude) < 180)) return;
    GMap->panTo(latitude, longitude);
    GMap->setMarker0(latitude, longitude);
}

void TFrmMista::GMapMarkerDragEnd(double latitude, double longitude) { GMap->setMarker0(latitude, longitude); }

void TFrmMista::GMapMapDblClick(double latitude, double longitude) { GMap->setMarker0(latitude, longitude); }

void TFrmMista::GMapMapClick(double latitude, double longitude) {
    GMap->removeAllMarkers();
    GMap->addMarker(latitude, longitude);
}

void TFrmMista::Button7Click() {
    AfterCall after{this};
    if (Edit1->text().isEmpty()) {
        ShowMessagePanel({GetPhrase(1348)}, false, Edit1);
        SetGlow(Edit1, true);
        return;
    }
    QString query = Edit1->text();
    if (!Edit2->text().isEmpty()) query += ", " + Edit2->text();
    if (!Edit3->text().isEmpty()) query += ", " + Edit3->text();
    GeoPosition p;
    if (const GeoStatus st = ServiceGeocoder().geocode(query, p); st != GeoStatus::Ok) {
        ShowMessagePanel({FailureLine(st, 1349)}, false, Edit1);
        SetGlow(Edit1, true);
        return;
    }
    UkazMisto(p.latitude, p.longitude);
}

bool TFrmMista::Edit1KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (Edit1->text().size() >= 2) Button7Click();
    return true;
}

void TFrmMista::Edit1Exit() { SetGlow(Edit1, false); }

void TFrmMista::Button8Click() {
    GeoSaveAsNew = false;
    UlozMisto();
}

void TFrmMista::Button9Click() {
    GeoSaveAsNew = true;
    UlozMisto();
}

void TFrmMista::UlozMisto() {
    AfterCall after{this};
    db::Dataset* m = IfOpen(DB.TableMista);
    db::Dataset* s = IfOpen(DB.TableStat);
    if (!m || !s || GMap->markerCount() == 0) return;
    GeoStateId = -1;
    const double lat = GMap->marker(0).latitude, lon = GMap->marker(0).longitude;
    if (GeoSaveAsNew) {
        m->insert();
        stateChosen_ = false;
    }
    else if (m->state() == db::DatasetState::Browse)
        m->edit();
    m->setValue("Sirka", db::Value(lat));
    m->setValue("Delka", db::Value(lon));
    ShowPlaceFields();

    GeoAddress a;
    if (const GeoStatus st = ServiceGeocoder().reverse(lat, lon, a); st != GeoStatus::Ok) {
        // A named place with a state keeps both and takes the new coordinates.
        const bool named = m->hasField(PlaceNameField) && !m->asText(PlaceNameField).empty();
        if (!GeoSaveAsNew && named && !m->isNull("Stat") && !m->asText("Stat").empty()) {
            if (!m->post()) return;
        }
        ShowMessagePanel({FailureLine(st, 1340), GetPhrase(1341), GetPhrase(1342)}, false);
        return;
    }

    const std::string city = a.City.toStdString();
    for (const char* f : {"NazevCZ", "NazevSK", "NazevEN"})
        if (m->hasField(f)) m->setValue(f, db::Value(city));
    ShowPlaceFields();

    // The state by the country code: its only row, else the rule of its region.
    // An answer without a country determines no state.
    const std::string code = a.CountryCode.toStdString();
    const std::set<int> ids = StatesWithCode(*s, code);
    if (ids.size() == 1) {
        GeoStateId = *ids.begin();
    } else if (ids.size() > 1) {
        RegionInput in{code, a.State.toStdString(), a.Region.toStdString(), city, lat, lon, {}};
        for (const QString& k : a.RegionCodes) in.codes.push_back(k.toStdString());
        GeoStateId = RegionRuleStateId(in, ids);
    }
    if (s->filtered()) s->setFiltered(false);

    if (GeoStateId != -1) {
        m->setValue("Stat", db::Value(GeoStateId));
        s->locate("ID", db::Value(GeoStateId));
        stateChosen_ = true;
        if (!city.empty()) {
            if (!m->post()) return;
            LocatePlaceState();
        } else {
            // No locality: the user names the place and saves it.
            SetGlow(EditNazev, true);
            EditNazev->setFocus();
        }
        return;
    }
    // No state until the user picks one in the grid.
    stateChosen_ = false;
    ShowMessagePanel({GetPhrase(1343), GetPhrase(1344)}, false, GridStat);
    SetGlow(GridStat, true);
}
