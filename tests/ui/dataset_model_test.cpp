// The table model over a dataset: columns by name, changes of the dataset in
// the views, the current row both ways, cell edits through edit and post, and
// the Czech order of names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "db/Connection.h"
#include "db/Dataset.h"
#include "ui/Collation.h"
#include "ui/DatasetModel.h"
#include "ui/Handler.h"

namespace {

class DatasetModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(conn.openInMemory());
        ASSERT_TRUE(conn.exec("CREATE TABLE Mista (ID INTEGER PRIMARY KEY, Nazev TEXT, Sirka REAL)"));
        int id = 1;
        for (const char* name : {"Čáslav", "Cheb", "Hodonín", "Chrudim", "Cvikov", "Zlín", "chomutov"})
            ASSERT_TRUE(conn.exec("INSERT INTO Mista VALUES (?, ?, ?)", {id++, name, 49.0 + id / 10.0}));
        ds = std::make_unique<db::Dataset>(conn, "Mista", false);
        ASSERT_TRUE(ds->open());
        HandlerErrorSink = [this](const std::string& m) { errors.push_back(m); };
    }
    void TearDown() override { HandlerErrorSink = nullptr; }

    std::vector<std::string> Column(const QAbstractItemModel& m, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < m.rowCount(); ++r) out.push_back(m.index(r, column).data().toString().toStdString());
        return out;
    }

    db::Connection conn;
    std::unique_ptr<db::Dataset> ds;
    std::vector<std::string> errors;
};

TEST_F(DatasetModelTest, CzechOrderOfNames) {
    DatasetModel model(*ds);
    model.addColumn("nazev", "Název");
    ds->setOrder({"Nazev"});
    // Byte order puts every Č after Z.
    EXPECT_EQ(Column(model, 0).back(), "Čáslav");
    UseCzechOrder(*ds);
    EXPECT_EQ(Column(model, 0), (std::vector<std::string>{"Cvikov", "Čáslav", "Hodonín", "Cheb", "chomutov",
                                                          "Chrudim", "Zlín"}));
    const db::Dataset::TextCompare cmp = CzechTextCompare();
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {{"hrad", "chata", -1}, {"cukr", "čaj", -1}, {"ŘEKA", "rybník", 1},
                          {"brno", "Brno", 0},   {"šárka", "sova", 1}, {"Žatec", "Zlín", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        const int got = cmp(c.a, c.b);
        EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, c.sign);
    }
}

TEST_F(DatasetModelTest, ColumnsByNameAndChangesOfTheDatasetReachTheView) {
    UseCzechOrder(*ds);
    ds->setOrder({"Nazev"});
    DatasetModel model(*ds);
    model.setColumns({{"NAZEV", "Název", false, {}, {}},
                      {"Sirka", "Šířka", false, [](const db::Record& r) { return QString::number(r.asDouble("Sirka"), 'f', 1); }, {}}});
    EXPECT_THROW(model.addColumn("Delka"), db::DatasetError);
    EXPECT_EQ(model.columnOfField("sirka"), 1);
    QTableView view;
    model.attachView(&view);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal).toString(), "Název");
    EXPECT_EQ(view.model()->rowCount(), 7);
    EXPECT_EQ(view.model()->index(0, 1).data().toString(), "49.6");  // Cvikov, id 5

    // An edit posted through the dataset shows in the view.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ds->moveTo(2);
    ds->edit();
    ds->setValue("Sirka", 50.24);
    ASSERT_TRUE(ds->post());
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(view.model()->index(2, 1).data().toString(), "50.2");
    // A rename that moves the row, an insert and a delete: the rows follow the dataset.
    ds->edit();
    ds->setValue("Nazev", "Aš");
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), "Aš");
    EXPECT_EQ(view.currentIndex().row(), ds->currentIndex());
    EXPECT_EQ(ds->currentIndex(), 0);
    ds->insert();
    ds->setValue("Nazev", "Děčín");
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(view.model()->rowCount(), 8);
    EXPECT_EQ(view.model()->index(ds->currentIndex(), 0).data().toString(), "Děčín");
    EXPECT_TRUE(view.selectionModel()->isRowSelected(ds->currentIndex(), {}));
    ASSERT_TRUE(ds->remove());
    EXPECT_EQ(view.model()->rowCount(), 7);
    ds->setFilter([](const db::Record& r) { return r.asText("Nazev").size() <= 5; });
    ds->setFiltered(true);
    EXPECT_EQ(Column(*view.model(), 0), (std::vector<std::string>{"Aš", "Cheb", "Zlín"}));
}

TEST_F(DatasetModelTest, CurrentRowBothWaysAcrossViews) {
    DatasetModel names(*ds);
    names.addColumn("Nazev", "Název");
    DatasetModel ids(*ds);
    ids.addColumn("ID");
    QWidget window;
    auto* a = new QTableView(&window);
    auto* b = new QTableView(&window);
    a->setGeometry(0, 0, 300, 300);
    b->setGeometry(300, 0, 300, 300);
    names.attachView(a);
    ids.attachView(b);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy moved(&names, &DatasetModel::currentRowChanged);

    // A click moves the dataset, and the other view follows.
    QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->visualRect(names.index(3, 0)).center());
    EXPECT_EQ(ds->currentIndex(), 3);
    EXPECT_EQ(ds->asText("Nazev"), "Chrudim");
    EXPECT_EQ(b->currentIndex().row(), 3);
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 3);
    // Keys too.
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_EQ(ds->currentIndex(), 4);
    // The dataset moved by the program: both views follow.
    ds->last();
    EXPECT_EQ(a->currentIndex().row(), 6);
    EXPECT_EQ(b->currentIndex().row(), 6);
    EXPECT_TRUE(a->selectionModel()->isRowSelected(6, {}));

    // A move the dataset refuses (the edited row may not be stored) leaves the views on its row.
    ds->hooks.beforePost = [](db::Dataset&) { throw SilentAbort{}; };
    ds->edit();
    ds->setValue("Nazev", "Beroun");
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, b->visualRect(ids.index(1, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(ds->currentIndex(), 6);
    EXPECT_EQ(a->currentIndex().row(), 6);
    EXPECT_EQ(b->currentIndex().row(), 6);
    EXPECT_TRUE(errors.empty());
    ds->hooks.beforePost = nullptr;
    ds->cancel();
}

TEST_F(DatasetModelTest, EditableCellsGoThroughEditAndPost) {
    DatasetModel model(*ds);
    model.addColumn("ID").addColumn("Nazev", "Název", true).addColumn("Sirka", "Šířka", true);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), 99));

    // Written at once (no cache), the dataset on the edited row.
    ASSERT_TRUE(model.setData(model.index(2, 1), QString("Hodonín u Brna")));
    EXPECT_EQ(ds->currentIndex(), 2);
    EXPECT_EQ(ds->state(), db::DatasetState::Browse);
    EXPECT_EQ(conn.query("SELECT Nazev FROM Mista WHERE ID = 3").rows.at(0).at(0).toText(), "Hodonín u Brna");
    ASSERT_TRUE(model.setData(model.index(2, 2), 48.85));
    EXPECT_EQ(model.index(2, 2).data(Qt::EditRole).toDouble(), 48.85);
    EXPECT_EQ(model.index(2, 2).data(Qt::EditRole).metaType().id(), QMetaType::Double);

    // A refused post changes nothing in the file and keeps the edit for the window.
    ds->hooks.beforePost = [](db::Dataset&) { throw SilentAbort{}; };
    EXPECT_FALSE(model.setData(model.index(1, 1), QString("")));
    EXPECT_EQ(ds->state(), db::DatasetState::Edit);
    EXPECT_EQ(conn.query("SELECT Nazev FROM Mista WHERE ID = 2").rows.at(0).at(0).toText(), "Cheb");
    EXPECT_TRUE(errors.empty());
    ds->hooks.beforePost = nullptr;
    ds->cancel();

    // Without the post: the row stays in edit state and the grid shows the edit buffer.
    model.setPostOnEdit(false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(model.setData(model.index(4, 1), QString("Cvikov II")));
    EXPECT_EQ(ds->state(), db::DatasetState::Edit);
    EXPECT_EQ(model.index(4, 1).data().toString(), "Cvikov II");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(conn.query("SELECT Nazev FROM Mista WHERE ID = 5").rows.at(0).at(0).toText(), "Cvikov");
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(conn.query("SELECT Nazev FROM Mista WHERE ID = 5").rows.at(0).at(0).toText(), "Cvikov II");
}

TEST_F(DatasetModelTest, AModelOutlivingItsDatasetShowsNothing) {
    auto model = std::make_unique<DatasetModel>(*ds);
    model->addColumn("Nazev");
    QTableView view;
    model->attachView(&view);
    ASSERT_EQ(model->rowCount(), 7);
    ds.reset();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->index(0, 0).data().isValid());
    view.selectRow(0);
    model.reset();  // must not reach the dataset that went first
}

}  // namespace
