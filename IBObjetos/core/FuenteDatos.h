// The link between a dataset and the controls that show it: it holds the dataset and passes its
// notifications on, so that controls connect to the link and the form can swap the dataset under
// them. The paging links derive from it.
#pragma once

#include <QObject>
#include <QPointer>

namespace fb {
class DataSet;
}

class FuenteDatos : public QObject {
    Q_OBJECT
public:
    explicit FuenteDatos(QObject* parent = nullptr);
    ~FuenteDatos() override;

    void setDataSet(fb::DataSet* ds);
    fb::DataSet* dataSet() const { return ds_; }

signals:
    void dataSetChanged();       // another dataset (or none) is linked
    void stateChanged();
    void scrolled();
    void fieldChanged(int index);
    void dataChanged();

private:
    QPointer<fb::DataSet> ds_;
};
