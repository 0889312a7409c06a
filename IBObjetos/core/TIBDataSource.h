// A data source that pages a TIBDataGet over the columns of its ORDER BY line (up to three): a
// page is the statement restricted to the keys between a top and a bottom row, found by a probe
// that reads FilasPagina key rows ahead of or behind the current page. An optional line
// "startting at <condition>" says where the first page begins and serves the first page only.
// Before the first page the largest number of rows sharing one key is measured, and FilasPagina
// is raised above it, so that a page always holds every row of a key.
//
// Statement the form writes, one part per line: the select line with its FROM and table (the
// table last, optionally followed by an alias of up to three characters), the WHERE line and its
// "and"/"or" lines, optionally the "startting at" line, and the ORDER BY line with the keys.
//
// The page bounds go in as parameters, one per key column (FTopeArriba, FTopeArriba2,
// FTopeArriba3 and FTopeAbajo...), compared column by column in the order's own sense.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Value.h"

class TIBDataGet;

class TIBDataSource : public FuenteDatos {
    Q_OBJECT
public:
    explicit TIBDataSource(QObject* parent = nullptr);
    ~TIBDataSource() override;

    // Only a TIBDataGet can be paged.
    void setDataSet(TIBDataGet* ds);
    TIBDataGet* dataGet() const;

    // A statement with its "startting at" line cannot be prepared, so its parameters cannot be
    // set on the dataset before Prepara: the form gives them here. They hold for every later
    // Prepara, over the dataset's own parameters of the same name.
    void PonParametro(const QString& nombre, const fb::Value& valor);
    void LimpiaParametros() { dados_.clear(); }

    // Reads the dataset's statement, measures the key size and opens the first page.
    void Prepara();
    void Siguiente();        // next record; at the end, the next page
    void Anterior();         // prior record; at the beginning, the previous page
    void Primero();          // the first page again, with the saved parameters
    void PaginaSiguiente();  // only at the end of the dataset; the last page when few rows remain
    void PaginaAnterior();   // only at the beginning; the first page when few rows remain
    void Ultimo();           // the last page, on its last record

    // A date-time text ("dd/mm/yy hh:mm:ss") keeps only its date; any other value is left alone.
    static fb::Value CorteFecha(const fb::Value& v);

    // What Prepara read from the statement.
    const QString& Tabla() const { return tabla_; }
    const QStringList& Claves() const { return claves_; }
    const QStringList& LineasWhere() const { return lineasWhere_; }
    const QStringList& CondicionesInicio() const { return condicionesInicio_; }
    int TamanoClave() const { return tamanoClave_; }

private:
    using Tope = std::array<fb::Value, 3>;
    struct Parametro {
        QString nombre;
        fb::Value valor;
    };

    void LeeSentencia(const QStringList& lineas);
    void MideClave();
    bool ClavesUnicas();
    void AbrePagina(bool primera);
    // The probe: reads the keys of up to FilasPagina rows; returns how many it read, the first
    // and last row's keys.
    int Sondea(const QStringList& condiciones, const QString& orden, const QString& parametro, const Tope* valor,
               Tope& primera, Tope& ultima);
    // The dataset on the given conditions and bounds (the bottom may be absent).
    void Reabre(const QStringList& condiciones, const Tope& arriba, const Tope* abajo, bool alFinal);
    QString Condicion(const QString& op, const QString& parametro) const;
    QStringList Unidas(const QStringList& condiciones) const;  // after the where lines
    void PonGuardados(fb::Statement& s) const;
    void PonTope(fb::Statement& s, const QString& parametro, const Tope& t) const;
    QString OrdenClaves(bool descendente) const;
    fb::Transaction& Transaccion();

    fb::Statement sonda_;
    QString lineaSelect_;
    QString tabla_;
    QStringList lineasWhere_;
    QStringList condicionesInicio_;
    QString lineaOrden_;
    QStringList claves_;
    std::vector<Parametro> guardados_;
    std::vector<Parametro> dados_;  // given by the form
    Tope arriba_;
    Tope abajo_;
    int tamanoClave_ = 0;
};
