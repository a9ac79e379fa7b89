// Loading of the asteroid elements from table "Asteroid" of a connection.
#include <cmath>

#include "core/vypocty/asteroids.h"
#include "db/Connection.h"

// Reads table Asteroid by ID, then rowid, and passes up to kAsteroids rows to the row overload,
// which validates and stores them. With no open connection, no table or a failed query, the list
// stays empty, so every entry is cleared and 0 is returned.
int LoadAsteroids(db::Connection* conn) {
    std::vector<AsteroidRow> rows;
    if (conn && conn->isOpen() && conn->hasTable("Asteroid")) {
        const db::QueryResult q = conn->query(
            "SELECT Nazev, JD, Epoch, m, w, n, i, e, Den FROM Asteroid ORDER BY ID, rowid");
        if (q.ok) {
            for (const db::Row& r : q.rows) {
                if (rows.size() >= static_cast<size_t>(kAsteroids)) break;
                // A short row is skipped without taking a number, so later rows move up one.
                if (r.size() < 9) continue;
                AsteroidRow a;
                a.Nazev = r[0].toText();
                a.JD = r[1].toDouble();
                a.Epoch = static_cast<int>(r[2].toInt());
                a.m = r[3].toDouble();
                a.w = r[4].toDouble();
                a.n = r[5].toDouble();
                a.i = r[6].toDouble();
                a.e = r[7].toDouble();
                a.Den = r[8].toDouble();
                rows.push_back(a);
            }
        }
    }
    return LoadAsteroids(rows);
}
