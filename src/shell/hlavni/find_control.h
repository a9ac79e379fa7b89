// Controls of the main window by their paths of object names (FindControl).
#pragma once

#include <QHash>
#include <QString>
#include <string>

class QObject;
class QWidget;

// Makes w a scope of its own: a search of names does not enter it, only a path through it.
void MarkControlScope(QWidget* w);

// FindControl for many paths in a row: the names of a scope are gathered once, on the
// first path into it, so a pass over the caption table walks the window once. The
// answers hold while no control below root is added, removed or renamed: make one
// finder per pass.
class ControlFinder {
public:
    explicit ControlFinder(QObject* root) : root_(root) {}
    QObject* Root() const { return root_; }
    // The same control FindControl(root, path) answers.
    QObject* Find(const std::string& path);

private:
    QObject* root_;
    // For each scope searched so far: each name with its first control in breadth-first order.
    QHash<const QObject*, QHash<QString, QObject*>> scopes_;
};
