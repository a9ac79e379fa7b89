// A Qt table model over a db::Dataset: the dataset's visible rows in its order,
// the columns chosen by field name with captions. Every view of the model (and
// every model over the same dataset) follows the dataset's current row, and a
// click or key in a view moves it. Cells marked editable write through the
// dataset: edit, set the value, post (or leave the post to the window).
// A model that outlives its dataset shows no rows.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "db/Dataset.h"

class QAbstractItemView;
class QItemSelectionModel;

struct DatasetColumn {
    std::string field;  // column of the dataset, letter case ignored
    QString caption;    // header text ("" shows the field name)
    bool editable = false;
    // Text of the cell; empty: the value's text (reals with DecimalSeparator).
    std::function<QString(const db::Record&)> display;
    // Alignment of the cell; empty: numbers right, everything else left.
    Qt::Alignment alignment = {};
};

class DatasetModel : public QAbstractTableModel, private db::DatasetObserver {
    Q_OBJECT
public:
    explicit DatasetModel(db::Dataset& ds, QObject* parent = nullptr);
    ~DatasetModel() override;

    db::Dataset& dataset() { return ds_; }
    // The shown columns; DatasetError when the open dataset lacks a field.
    void setColumns(std::vector<DatasetColumn> columns);
    DatasetModel& addColumn(const std::string& field, const QString& caption = {}, bool editable = false);
    const std::vector<DatasetColumn>& columns() const { return columns_; }
    // Header text of a column (after a language change).
    void setCaption(int column, const QString& caption);
    // Model column of a field (letter case ignored), -1 when not shown.
    int columnOfField(const std::string& field) const;

    // A cell edit posts at once (default) or leaves the row in edit state for the window's save.
    void setPostOnEdit(bool on) { postOnEdit_ = on; }

    // The selection model that follows the dataset's current row; shared by the views.
    QItemSelectionModel* selectionModel() const { return selection_; }
    // Sets the model and the shared selection model on a view, whole rows, one at a time.
    void attachView(QAbstractItemView* view);
    // Shows the row again (e.g. the edit buffer after the window set a value).
    void refreshRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's current row moved (-1: none).
    void currentRowChanged(int row);

private:
    void datasetReset(db::Dataset&) override;
    void datasetRowChanged(db::Dataset&, int index) override;
    void datasetCurrentChanged(db::Dataset&, int index) override;
    // The dataset went first: the model shows no rows from now on.
    void datasetDestroyed(db::Dataset&) override;
    void selectCurrentRow();
    void onSelectionCurrentChanged(const QModelIndex& current);
    db::Record rowRecord(int row) const;

    db::Dataset& ds_;
    std::vector<DatasetColumn> columns_;
    QItemSelectionModel* selection_;
    bool postOnEdit_ = true;
    bool syncing_ = false;
    bool gone_ = false;  // the dataset was destroyed
};
