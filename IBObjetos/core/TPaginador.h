// A data source that pages its dataset over one key column. The form writes its select statement
// with a start-marker line ("/*starter at*/ and Pedido >= :InPedido") that says where the first
// page begins; Prepara turns the statement into one page, a key range between two parameters
// (InParametro0D, InParametro0H), and the page moves find the neighbouring range with a probe that
// reads the next Registros distinct key values. A page holds every row of its key values. Rows
// whose key is null sort first and make a page of their own start: they are shown, never lost.
//
// Statement the form writes, in this order: SELECT line(s), FROM line(s), the WHERE line and its
// "and" lines, the marker anywhere after the FROM, and the ORDER BY line last.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

class TPaginador : public FuenteDatos {
    Q_OBJECT
public:
    explicit TPaginador(QObject* parent = nullptr);
    ~TPaginador() override;

    int Registros = 100;  // distinct key values a page holds

    // Optional bounds for the probe forwards, after `desde` (from the start when null); a null
    // value is an unknown bound.
    struct CotaSondeo {
        // From the start only: no row of the statement has a key below it (nor a null key).
        fb::Value desde;
        // At least Registros keys of the statement lie at or below it. It only saves reading: a
        // probe that finds fewer keys under it runs again without it.
        fb::Value hasta;
    };
    std::function<CotaSondeo(const fb::Value* desde)> Cota;

    // Must run after every change of the dataset's statement: consumes the marker, rewrites the
    // statement into one page and opens the first page.
    void Prepara();
    void Siguiente();  // next record; past the end, the next page
    void Anterior();   // prior record; before the beginning, the previous page
    void PaginaSiguiente();  // stands on its first record; nothing when there is none
    void PaginaAnterior();   // stands on its last record; nothing when there is none
    void Primero();  // the first page, without the marker's condition
    void Ultimo();   // the last page, on its last record

    static QString OrdenDescendente(const QString& lineaOrden);

    // The range being shown and the key it is on (as Prepara found them).
    const QString& Clave() const { return clave_; }
    const fb::Value& InicioPagina() const { return inicio_; }
    const fb::Value& FinPagina() const { return fin_; }

private:
    struct Parametro {
        QString nombre;
        fb::Value valor;
    };
    // Runs the probe; false when it found no key values. The first and last key values read
    // come back in the probe's own order (descending for the moves backwards).
    bool Sondea(const QString& condicion, bool descendente, const fb::Value* valor, fb::Value& primero,
                fb::Value& ultimo, int* grupos = nullptr, bool acotable = false);
    // One run of the probe, under the bound when it is not null; answers the keys found.
    int SondeaUnaVez(const QString& condicion, bool descendente, const fb::Value* valor, const CotaSondeo& cota,
                     fb::Value& primero, fb::Value& ultimo);
    bool HayClavesNulas();
    // The range conditions of the page being shown (null keys included when it starts with them).
    QStringList LineasPagina() const;
    void PonGuardados(fb::Statement& s) const;
    void Reabre(bool alFinal);
    bool Listo() const;

    fb::Transaction TRIBSQL;
    fb::Statement IBSQL;
    std::vector<Parametro> guardados_;
    QStringList lineasBase_;  // the statement without its range lines and its ORDER BY
    QStringList lineasFrom_;
    QStringList lineasWhere_;
    QString lineaOrden_;
    QString marca_;
    QString clave_;
    fb::Value inicio_;
    fb::Value fin_;
    bool nulos_ = false;  // the page starts with the rows whose key is null
};
