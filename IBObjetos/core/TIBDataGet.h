// The self-describing dataset: every table of the system is declared on one of these (its fields
// and indices), read and written through it, created or extended from the declaration, and paged
// through when large. Each one also carries a small kit of private statements and transactions
// that the rest of the system uses for one-off queries (PreparaSQL + IBSQLInterno, NuevaSelect).
//
// Record operations end the dataset's transaction by TipoTransaccion, show database errors in a
// box and fire AlMover so that forms refresh their controls.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "IBObjetos/core/TIBCampoGet.h"
#include "IBObjetos/core/TIBIndiceGet.h"
#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

// How a save, a delete and an undo end the dataset's transaction.
enum TTipoTransaccion : quint8 { ttCommit = 0, ttCommitRetaining = 1, ttNone = 2 };

class TIBDataGet : public fb::DataSet {
    Q_OBJECT
public:
    explicit TIBDataGet(fb::Attachment* db = nullptr, fb::Transaction* tr = nullptr, QObject* parent = nullptr);
    ~TIBDataGet() override;

    // Completes a dataset declared by a data module or form, once its database is set: the
    // private statements and transactions take that database. A dataset made on the fly for one
    // query does not call it, and then NuevaSelect keeps the transaction its maker gave it.
    void Loaded();

    // Published properties.
    int FilasPagina = 100;
    QString NombreTabla;
    TIBCamposGet IBCamposGet;
    TIBIndicesGet IBIndicesGet;
    std::function<void(QObject* sender)> AlMover;
    QString Filtro;
    TTipoTransaccion TipoTransaccion = ttCommit;
    bool SoloLectura = false;  // read by grids and forms; the dataset does not enforce it
    QString Periodo;
    // Set by the grids while the user adds lines with the insert key (the line being typed is not
    // a programmatic insert), cleared when the typing ends; the forms' handlers read it.
    bool InsertandoDesdeTeclado = false;

    // Owned objects. The transactions come first so that they outlive the statements on them.
    fb::Transaction TRSQLInterno;
    fb::Transaction TRSQLInterno2;
    fb::Transaction TRQueryInterno;
    fb::Transaction TRTopes;
    fb::Transaction TRPropia;
    fb::Statement IBSQLInterno;
    fb::Statement IBSQLInterno2;
    fb::Statement IBSQLTopes;
    fb::DataSet IBQueryInterno;

    // Opening and filtering.
    void Abre();
    void AbreFiltrado();
    void AplicaFiltro(const QString& destino);  // "Self": the select; "Q": IBSQLTopes
    void SelectTabla();
    void MontaInsert();
    void MontaUpdate();
    void MontaDelete() {}  // callers write the delete statement themselves

    // Record operations.
    void Nuevo();
    void Modifica();
    void Anade();
    void AnadeAlFinal();
    void Cancela();
    void Graba();
    void Borra();
    void BorraRetenido();
    void Deshace();
    void LanzaAlMover();

    // Statement kit.
    void NuevaSelect();
    void PreparaSQL();
    void PreparaSQL2();
    void PreparaQuery();
    void ConfirmaSQL();
    void ConfirmaQuery();
    void TransaccionSQL();
    void TransaccionSQL2();

    // Field services.
    void DatosCampo(const QString& nombre, TDatosCampo& datos) const;
    int IndiceCampo(const QString& nombre) const;
    void PonFormatoCampo(const QString& formato, const QString& campo);
    QString FechaCampo(const QString& campo);
    void CargaCampos();
    static TTipoPicture PictureDeTipo(fb::FieldType tipo);
    void ListaCamposAlias(const QString& tabla, const QString& alias, QStringList& lista);
    void AsignaParametros(const QString& prefijo, const QString& texto);
    void AsignaParametrosReales(const QString& prefijo, const QString& texto, const QString& parametro);
    static QString ValorDeLista(const QString& nombre, const QString& texto);
    void VuelcaSQL();
    // Gives every numeric column that has no display format yet the mask of its declared
    // picture, and that mask without "," as its edit format. Runs by itself whenever the dataset
    // opens; a format set by PonFormatoCampo or by a form is kept.
    void FormatosColumnas();

    // Table creation and extension from the declaration.
    int FaltaTabla();  // 1: the table is missing; 0: it exists
    void CalculadosInternos();
    void CreaTabla();
    void AjustaTabla();
    void CreaIndices();
    void AnadeColumna(const TIBCampoGet& campo);
    void AnadeClavePrimaria(const TIBCampoGet& campo);
    bool ExisteIndice(const QString& nombre);
    void CreaIndice(const TIBIndiceGet& indice);
    // The statements those build, as they go to the server.
    QString TextoCreaTabla() const;
    QString TextoCreaIndice(const TIBIndiceGet& indice) const;
    QString TextoAnadeColumna(const TIBCampoGet& campo) const;  // empty: the picture has no column
    QString TextoAnadeClavePrimaria(const TIBCampoGet& campo) const;

    // Paging.
    QStringList CamposOrden;
    QStringList ParteSelect;
    QStringList ParteWhere;
    QStringList ParteOrden;
    QStringList ParteHaving;
    QString TopePrimero;
    QString TopeSegundo;
    QString TopeTercero;
    QString OrdenInverso;
    quint16 FilasAtras = 0;  // rows from the row before the old first one back to the boundary row

    void AbrePaginado();
    void LimpiaPartes();
    void SacaOrden();
    void Primero();
    void Siguiente();
    void Anterior();
    void Retrocede();
    void Ultimo();
    void GuardaTope();
    void BuscaTopeAnterior();
    void BuscaTopeUltimo();

private:
    static void PreparaInterno(fb::Statement& s, fb::Transaction& tr, fb::Attachment* db);
    void TerminaTransaccion(TTipoTransaccion tipo, bool retenido);
    QStringList LineasPeriodo() const;
    void PonParametroPeriodo();
    void PonCondicionesTope();
    void PonParametrosTope();
    void PreparaTopes(bool confirmaAntes);
    void FijaTope(int i, const fb::Value& valor);
    fb::Value ValorTope(int i) const;
    bool Menciona(const QString& linea, int campos) const;
    bool EnLectura() const { return state() == fb::DataSetState::Browse; }

    // The typed value behind each boundary text, used while the text is the one the probe set.
    fb::Value topeValor_[3];
    QString topeTexto_[3];
    bool topeHallado_ = false;  // the last probe found a boundary row
};
