// The link between a data-aware control and one column of the dataset behind a FuenteDatos: it
// finds the column, tells the control when to reload (scroll, data change, state change, another
// dataset) and when to write back (just before the dataset posts), and reads and writes the
// column's text. Controls own one each and keep no pointer to the dataset themselves, so the form
// can swap the dataset or the source under them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class FuenteDatos;
class TIBDataGet;

namespace fb {
class DataSet;
class Field;
}  // namespace fb

class EnlaceCampo : public QObject {
    Q_OBJECT
public:
    explicit EnlaceCampo(QObject* control);
    ~EnlaceCampo() override;

    void PonFuente(FuenteDatos* fuente);
    FuenteDatos* Fuente() const;
    void PonCampo(const QString& nombre);
    QString Campo() const { return campo_; }

    fb::DataSet* DataSet() const;  // null when unbound
    TIBDataGet* DataGet() const;   // the dataset as TIBDataGet, or null
    // The bound column, null when unbound or not found. Looked up on every call: a dataset that
    // reopens may build its fields anew.
    fb::Field* Field() const;
    bool Activo() const;     // bound to a column of an open dataset
    bool Editando() const;   // dataset inserting or editing
    // No column, a closed dataset, a read-only column or dataset, or a dataset without the
    // statement that would write the row (insert while inserting or when empty, modify otherwise):
    // what is typed there could never be saved.
    bool SoloLectura() const;
    // A bound control that cannot write its column is disabled, and looks it; when the column can
    // be written again the control is enabled, unless the form had disabled it itself.
    void BloqueaSiSoloLectura(QWidget* control);
    // Browse -> edit when possible (a TIBDataGet through its Modifica, so that AlMover fires);
    // true when the dataset is editing after it.
    bool Modifica();

    QString Texto() const;         // the column's display text ("" when unbound)
    QString TextoEdicion() const;  // the column's edit text ("" when unbound)
    // The column's value from an edit text (empty stores null). Enters edit mode first when it can;
    // does nothing when it cannot. A text the column's type does not read throws fb::Error.
    void EscribeTexto(const QString& t);

signals:
    void datosCambiados();     // reload the control from the column (scroll, change, state)
    void actualizaRegistro();  // before a post: write what the control holds into the column

private:
    void ConectaDataSet();
    void CampoCambiado(int indice);

    QPointer<FuenteDatos> fuente_;
    bool bloqueado_ = false;
    bool deshabilitadoPropio_ = false;
    QPointer<fb::DataSet> ds_;  // the dataset whose updatingRecord we follow
    QString campo_;
};
