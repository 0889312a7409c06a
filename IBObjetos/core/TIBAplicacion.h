// The parameter store: reads and writes single items of the table "Configuracion" (company
// parameters, workstation settings, per-user options, remembered filters), and the state of the
// input components kept as items. One instance, bound to the main data module's dataset on the
// table, serves the whole program.
#pragma once

#include <QString>

class QObject;
class TIBDataGet;

// A text that keeps at most N characters: a longer value is cut when it is put there.
template <qsizetype N>
class TextoLimitado {
public:
    TextoLimitado() = default;
    TextoLimitado(const QString& t) : texto_(t.left(N)) {}
    TextoLimitado& operator=(const QString& t) {
        texto_ = t.left(N);
        return *this;
    }
    operator const QString&() const { return texto_; }
    const QString& texto() const { return texto_; }
    bool operator==(const QString& o) const { return texto_ == o; }

private:
    QString texto_;
};

class TIBAplicacion {
public:
    explicit TIBAplicacion(TIBDataGet& tablaConfiguracion);

    // Declares the table on a dataset and gives it the statements this store needs: the select of
    // all rows, a modify that writes a row by its old Usuario and CodigoItem, and an insert. The
    // main data module does this for its dataset on "Configuracion".
    static void DeclaraConfiguracion(TIBDataGet& tabla);

    QString Explicacion;             // description only
    TIBDataGet* TablaConfiguracion;  // the dataset on "Configuracion"

    // What to read or write: the caller fills them, then calls an operation.
    TextoLimitado<15> Usuario;
    TextoLimitado<50> CodigoItem;
    QString ValorItem;

    // Restarts the dataset's transaction and reopens it on all rows.
    void AbreConfiguracion();
    // Commits what was written and closes the dataset.
    void CierraConfiguracion();

    // The value of the item for the user; failing that, of the same item for any user; else
    // empty. Also left in ValorItem. The dataset stays open.
    QString LeeValor();
    // Writes ValorItem under Usuario and CodigoItem (both upper-cased), editing the row when there
    // is one. No commit: CierraConfiguracion does that.
    void GrabaValor();

    // The state of an input component as the item, and back. Other components are ignored.
    void GrabaControl(QObject* control, const QString& item);
    void LeeControl(QObject* control, const QString& item);
};
