// Controls of the main window by their paths of object names.
#include "shell/hlavni/find_control.h"

#include <QObject>
#include <QWidget>
#include <vector>

#include "shell/Hlavni.h"

namespace {

// Frames and floating panels are scopes of their own.
constexpr const char* kScope = "controlScope";

// Whether a search of names goes on below o: not into another scope, nor into a window the
// main window owns (their controls have names of their own).
bool SearchEnters(const QObject* o) {
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return false;
    // The object's own property names first: property() alone would search the class's
    // properties by name on every control passed.
    return !(o->dynamicPropertyNames().contains(kScope) && o->property(kScope).toBool());
}

// The objects below scope in breadth-first order, not entering another scope, until visit
// answers true.
template <class Visit>
void BreadthFirst(const QObject* scope, Visit visit) {
    std::vector<QObject*> level(scope->children().begin(), scope->children().end());
    std::vector<QObject*> next;
    while (!level.empty()) {
        next.clear();
        for (QObject* o : level) {
            if (visit(o)) return;
            if (SearchEnters(o))
                for (QObject* c : o->children()) next.push_back(c);
        }
        level.swap(next);
    }
}

// Each name of path is looked for below the control the previous name found.
template <class Lookup>
QObject* FollowPath(QObject* root, const std::string& path, Lookup lookup) {
    QObject* at = root;
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        at = lookup(at, QString::fromStdString(path.substr(start, end - start)));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

}  // namespace

void MarkControlScope(QWidget* w) { w->setProperty(kScope, true); }

QObject* FindControl(QObject* root, const std::string& path) {
    return FollowPath(root, path, [](QObject* scope, const QString& name) {
        QObject* found = nullptr;
        BreadthFirst(scope, [&](QObject* o) {
            if (o->objectName() == name) found = o;
            return found != nullptr;
        });
        return found;
    });
}

QObject* ControlFinder::Find(const std::string& path) {
    return FollowPath(root_, path, [this](QObject* scope, const QString& name) -> QObject* {
        auto known = scopes_.find(scope);
        if (known == scopes_.end()) {
            known = scopes_.insert(scope, {});
            QHash<QString, QObject*>& names = *known;
            BreadthFirst(scope, [&](QObject* o) {
                const QString n = o->objectName();
                if (!names.contains(n)) names.insert(n, o);  // the first of a name stays
                return false;
            });
        }
        return known->value(name, nullptr);
    });
}
