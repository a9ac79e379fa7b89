// Table model over a dataset.
#include "ui/DatasetModel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <QPointer>
#include <stdexcept>

#include "core/FileFailure.h"
#include "core/NumberFormat.h"
#include "ui/Handler.h"

namespace {

// The edit role hands editors the typed value: Int as qlonglong, Real as double and Text as
// QString, while Null gives an invalid QVariant so the editor starts empty.
QVariant EditValue(const db::Value& v) {
    switch (v.type()) {
    case db::Value::Type::Int: return QVariant(qlonglong(v.toInt()));
    case db::Value::Type::Real: return QVariant(v.toDouble());
    case db::Value::Type::Text: return QVariant(QString::fromStdString(v.toText()));
    case db::Value::Type::Null: break;
    }
    return QVariant();
}

// Only reals pass through WithDecimalSeparator; every other type shows the value's own text.
QString DisplayText(const db::Value& v) {
    if (v.type() == db::Value::Type::Real) return QString::fromStdString(WithDecimalSeparator(v.toText()));
    return QString::fromStdString(v.toText());
}

// Maps an editor's value back to a dataset value: an invalid or null variant becomes Null, any
// integer type is widened to long long, bool and floating types keep their kind, and anything else
// is stored as its string.
db::Value ToValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return db::Value();
    switch (v.metaType().id()) {
    case QMetaType::Bool: return db::Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return db::Value(static_cast<long long>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return db::Value(v.toDouble());
    default: return db::Value(v.toString().toStdString());
    }
}

}  // namespace

// The selection model belongs to this model and is shared by every attached view, so they all show
// the dataset's single current row. The model registers as the dataset's observer and keeps that
// link until the destructor or datasetDestroyed.
DatasetModel::DatasetModel(db::Dataset& ds, QObject* parent)
    : QAbstractTableModel(parent), ds_(ds), selection_(new QItemSelectionModel(this, this)) {
    ds_.addObserver(this);
    connect(selection_, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { onSelectionCurrentChanged(current); });
    selectCurrentRow();
}

DatasetModel::~DatasetModel() {
    // Once the dataset has reported its destruction (gone_), it is no longer touched here.
    if (!gone_) ds_.removeObserver(this);
}

// Every field is checked before anything changes, so a bad column throws and leaves the old
// columns in place; the check is skipped while the dataset is closed or gone.
void DatasetModel::setColumns(std::vector<DatasetColumn> columns) {
    if (!gone_ && ds_.isOpen())
        for (const DatasetColumn& c : columns)
            if (!ds_.hasField(c.field))
                throw db::DatasetError("table \"" + ds_.tableName() + "\" has no column \"" + c.field + "\"");
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
    selectCurrentRow();
}

// Returns the model so several addColumn calls can be chained.
DatasetModel& DatasetModel::addColumn(const std::string& field, const QString& caption, bool editable) {
    if (!gone_ && ds_.isOpen() && !ds_.hasField(field))
        throw db::DatasetError("table \"" + ds_.tableName() + "\" has no column \"" + field + "\"");
    const int at = int(columns_.size());
    beginInsertColumns(QModelIndex(), at, at);
    DatasetColumn c;
    c.field = field;
    c.caption = caption;
    c.editable = editable;
    columns_.push_back(std::move(c));
    endInsertColumns();
    return *this;
}

void DatasetModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= int(columns_.size())) return;
    columns_[size_t(column)].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Matches the first column whose field equals the name with case ignored; -1 when none does.
int DatasetModel::columnOfField(const std::string& field) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (QString::fromStdString(columns_[i].field).compare(QString::fromStdString(field), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The view's own selection model is replaced by the shared one and deleted later, unless it
// already is the shared one.
void DatasetModel::attachView(QAbstractItemView* view) {
    if (!view) return;
    view->setModel(this);
    QItemSelectionModel* own = view->selectionModel();
    view->setSelectionModel(selection_);
    if (own && own != selection_) own->deleteLater();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    selectCurrentRow();
}

void DatasetModel::refreshRow(int row) {
    // Out-of-range rows and an empty column list are ignored, since the last column index would be
    // -1.
    if (row < 0 || row >= rowCount() || columns_.empty()) return;
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

// ---------------------------------------------------------------- model

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // A closed or destroyed dataset gives zero rows, so views never read records from it.
    return parent.isValid() || gone_ || !ds_.isOpen() ? 0 : ds_.recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

db::Record DatasetModel::rowRecord(int row) const {
    // The row being edited shows its edit buffer.
    if (ds_.state() == db::DatasetState::Edit && row == ds_.currentIndex()) return ds_.record();
    return ds_.recordAt(row);
}

// Each call fetches the row's whole record and looks the field up by name; a column whose field
// the dataset lacks shows nothing. An exception from a column's display function becomes empty
// text. Without a set alignment, numbers are right-aligned and other values left-aligned, both
// vertically centred.
QVariant DatasetModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid() || idx.row() >= rowCount() || idx.column() >= columnCount()) return {};
    const DatasetColumn& c = columns_[size_t(idx.column())];
    const int field = ds_.fieldIndex(c.field);
    if (field < 0) return {};
    const db::Record r = rowRecord(idx.row());
    const db::Value& v = r.at(size_t(field));
    switch (role) {
    case Qt::DisplayRole:
        if (c.display) {
            try {
                return c.display(r);
            } catch (...) {
                return QString();
            }
        }
        return DisplayText(v);
    case Qt::EditRole: return EditValue(v);
    case Qt::TextAlignmentRole:
        if (c.alignment) return QVariant::fromValue(c.alignment);
        return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter | (v.isNumber() ? Qt::AlignRight : Qt::AlignLeft)));
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= int(columns_.size())) return {};
    const DatasetColumn& c = columns_[size_t(section)];
    // An empty caption falls back to the field name.
    return c.caption.isEmpty() ? QString::fromStdString(c.field) : c.caption;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& idx) const {
    if (!idx.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (idx.column() < int(columns_.size()) && columns_[size_t(idx.column())].editable) f |= Qt::ItemIsEditable;
    return f;
}

// The whole edit runs through RunHandler, and stored becomes true only when the lambda reaches its
// end. A refused move to the row aborts with SilentAbort. With postOnEdit_ the change is posted at
// once; on failure the reason is read from the dataset before cancel and then thrown. Otherwise
// the row is repainted from the edit buffer that rowRecord shows.
bool DatasetModel::setData(const QModelIndex& idx, const QVariant& value, int role) {
    if (gone_ || role != Qt::EditRole || !idx.isValid() || !(flags(idx) & Qt::ItemIsEditable)) return false;
    const std::string field = columns_[size_t(idx.column())].field;
    const int row = idx.row();
    bool stored = false;
    RunHandler([&] {
        if (ds_.currentIndex() != row && !ds_.moveTo(row)) throw SilentAbort{};
        ds_.edit();
        ds_.setValue(field, ToValue(value));
        if (postOnEdit_) {
            if (!ds_.post()) {
                const std::string why = DescribeDbFailure(ds_);
                ds_.cancel();
                throw std::runtime_error(why);
            }
        } else {
            refreshRow(ds_.currentIndex());
        }
        stored = true;
    });
    return stored;
}

// ---------------------------------------------------------------- the dataset's notices

void DatasetModel::datasetReset(db::Dataset&) {
    // An empty reset pair tells the views that rows and columns may all differ; the current row is
    // then selected again.
    beginResetModel();
    endResetModel();
    selectCurrentRow();
}

void DatasetModel::datasetRowChanged(db::Dataset&, int row) { refreshRow(row); }

// gone_ is set between the reset calls so that rowCount already gives zero during the reset. The
// selection is cleared under syncing_ so the cleared index is not sent back to the dataset.
void DatasetModel::datasetDestroyed(db::Dataset&) {
    beginResetModel();
    gone_ = true;
    endResetModel();
    syncing_ = true;
    selection_->clear();
    syncing_ = false;
}

void DatasetModel::datasetCurrentChanged(db::Dataset&, int row) {
    selectCurrentRow();
    emit currentRowChanged(row);
}

// Mirrors the dataset's current row into the shared selection. Nothing happens when that row is
// already current and selected. The current column is kept if it still exists: with the dataset at
// row 5 and the current index at (2, 3), row 5 is selected at column 3. syncing_ keeps the
// resulting selection signal from moving the dataset again.
void DatasetModel::selectCurrentRow() {
    const int row = !gone_ && ds_.isOpen() ? ds_.currentIndex() : -1;
    const QModelIndex now = selection_->currentIndex();
    if (row >= 0 && row < rowCount() && !columns_.empty()) {
        if (now.isValid() && now.row() == row && selection_->isRowSelected(row, QModelIndex())) return;
        syncing_ = true;
        const int column = now.isValid() && now.column() < columnCount() ? now.column() : 0;
        selection_->setCurrentIndex(index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        syncing_ = false;
    } else if (now.isValid() || selection_->hasSelection()) {
        syncing_ = true;
        selection_->clear();
        syncing_ = false;
    }
}

// A row picked in a view moves the dataset; changes made while syncing_ and picks of the row that
// is already current are ignored.
void DatasetModel::onSelectionCurrentChanged(const QModelIndex& current) {
    if (syncing_ || gone_ || !current.isValid() || !ds_.isOpen()) return;
    const int row = current.row();
    if (row == ds_.currentIndex()) return;
    RunHandler([&] { ds_.moveTo(row); });
    if (ds_.currentIndex() != row) {
        // The move was refused: the views go back to the dataset's row once the view is done.
        QMetaObject::invokeMethod(this, [self = QPointer<DatasetModel>(this)] {
            if (self) self->selectCurrentRow();
        }, Qt::QueuedConnection);
    }
}
