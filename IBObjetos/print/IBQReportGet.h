// The listing component: a form describes fixed-width columns over the records of a data source
// (or of the component's own query), picks the output, and prints them as pages with a header,
// group subtotals at two levels, grand totals, averages, pending values, detail and closing
// lines. The same layout goes to graphic pages (preview, printer, PDF and its command file) or to
// matrix lines (printer port, spool file, print file) and spreadsheet rows.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/print/TiposImpresion.h"

class FuenteDatos;
class TIBDataGet;
class TRolePDF;
class TDocumentoImpreso;
namespace fb {
class Attachment;
class DataSet;
class Transaction;
}  // namespace fb

// One column of a listing.
class TGetCampoReport {
public:
    QString Titulo;  // also identifies the column for PonValorColumna and the hiding calls
    quint16 Ancho = 10;
    QString ListaCampos;  // field name, or on a TIBDataGet a field's name or label
    bool Acumula = false;
    bool Media = false;       // totals show the average instead of the sum
    bool Repeticion = true;   // false: a value equal to the one above prints blank
    bool Visible = true;
    // When set, supplies the value instead of the field.
    std::function<void(QObject* Sender, const QString& Titulo, QString& Valor)> AlPintar;
    FuenteDatos* ListaFuente = nullptr;
    // Stored, not used by the listing.
    QString Explicacion;
    bool PintaSubTotal = false;
    bool PintaSubParcial = false;
    qint8 Tamano = 0;

    TTipoPicture TipoPicture() const { return picture_; }
    // Some pictures settle the width (always, or only while Ancho is 0); a width set later wins.
    void SetTipoPicture(TTipoPicture picture);
    QString DisplayName() const;
    void Assign(const TGetCampoReport&) {}  // does nothing, as the collection item it stands for

private:
    TTipoPicture picture_ = tpSinPicture;
};

// The columns, in print order.
class TGetCamposReport {
public:
    TGetCamposReport() = default;
    TGetCamposReport(const TGetCamposReport&) = delete;
    TGetCamposReport& operator=(const TGetCamposReport&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TGetCampoReport& Add();  // references stay valid while the item lives
    void Delete(int i);
    void Clear() { items_.clear(); }
    TGetCampoReport& Items(int i) { return *items_.at(static_cast<size_t>(i)); }
    const TGetCampoReport& Items(int i) const { return *items_.at(static_cast<size_t>(i)); }
    TGetCampoReport& operator[](int i) { return Items(i); }
    const TGetCampoReport& operator[](int i) const { return Items(i); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TGetCampoReport>> items_;
};

class IBQReportGet : public QObject {
    Q_OBJECT
public:
    explicit IBQReportGet(QObject* parent = nullptr);
    ~IBQReportGet() override;

    // ---- published properties
    QString AcercaDe() const;
    QString Autor() const;
    QString TituloListado;
    FuenteDatos* DataSource = nullptr;  // replaced by the own source after PreparaConsulta
    QString Orden, Grupo;               // stored, not used
    TGetCamposReport GetCamposReport;
    QChar SeparaLista = u',';           // stored, not used
    bool Sistema = true;                // the system line in the page header
    quint16 Pagina = 1;
    QString Empresa, Periodo;
    QString Fecha;                      // "dd/mm/yy" of the day the component was made
    bool ImpresionWindows = false, Pantalla = false;  // stored, not used
    bool Fichero = false;
    QStringList CondicionesA, CondicionesB;
    quint16 OrigenDerecha = 0;
    quint16 PAnchoTotal = 132;
    quint16 PLargoTotal = 66;
    QString NombreFichero;
    bool PintaCeros = false;
    bool PintaSubTotales = true;
    bool PintaSubParciales = false;
    bool SaltaLineaSubtotal = false;
    quint16 ComprimeEpson = 15, ReseteaEpson = 18;
    QString Puerto;
    bool Pijama = false;
    qint8 Espacios = 1;
    bool Cuadricula = false;
    TTipoSalida TipoSalidaImpresora = tsImpresora;
    TTipoImpresora TipoImpresora = tiWindows;
    TOrientacionPapel OrientacionPapel = opPortrait;
    bool SaltoPaginaTotales = false;
    quint16 TamanoLetra = 7;
    bool PieSencillo = false;
    QString DataBase;  // name of the database of the own query (informative here)

    // Flags of spreadsheet output, taken from the output dialog.
    bool Excel97 = false;           // keep decimal commas and thousands points
    bool ExcelSinTotales = false;   // data rows only

    // ---- events
    std::function<void(QObject* Sender)> AlPintarCabecera;
    std::function<void(QObject* Sender)> AlEmpezarListado;
    std::function<void(QObject* Sender, bool& PintaLinea)> LineaVirtual;
    std::function<void(QObject* Sender)> SubParcial;
    std::function<void(QObject* Sender, QString& SubParcialTexto)> SubParcialTexto;
    std::function<void(QObject* Sender)> SubTotal;
    std::function<void(QObject* Sender, QString& SubTotalTexto)> SubTotalTexto;
    std::function<void(QObject* Sender, const QString& Titulo, QString& Valor)> AlPintarCadaCampo;
    std::function<void(QObject* Sender)> DespuesPintarLinea;
    std::function<void(QObject* Sender, const QString& Titulo, QString& Valor, QStringList& Totales)>
        AlPintarCadaTotal;
    std::function<void(QObject* Sender, const QString& Titulo, QString& Valor, QStringList& Totales)>
        AlPintarCadaSubTotal;
    std::function<void(QObject* Sender)> AlAcabarListado;

    // ---- public fields
    QStringList DefinicionColumnas;  // lines read by MontaColumnas
    // The own query, between PreparaConsulta and the end of the next run.
    TIBDataGet* Consulta = nullptr;
    QString ValorSubTotal, ValorSubParcial;
    QString AnteriorSubTotal, AnteriorSubParcial;

    // The database of the own query: the forms give the one their data modules hold.
    void PonBaseDatos(fb::Attachment* db) { baseDatos_ = db; }
    fb::Attachment* BaseDatos() const { return baseDatos_; }

    // ---- operations
    void SeleccionaSalida();
    void Imprime();
    void ImprimePDFTemporal();
    bool EsPDF() const { return TipoSalidaImpresora == tsPDF; }
    bool EsGrafico() const { return TipoSalidaImpresora == tsGrafico; }
    void MontaColumnas();
    void PreparaConsulta();
    void AnadeColumna(const QString& Campo, const QString& Titulo, TTipoPicture TipoPicture,
                      int Ancho, bool NoUsado, bool Acumula, bool Repeticion);
    void MuestraColumnas();
    void MuestraColumna(const QString& campo);
    void OcultaColumna(const QString& titulo);
    void DesactivaColumna(const QString& titulo);
    void PonValorColumna(const QString& Titulo, const QString& Valor);
    void AnadeLineaFinal(const QString& texto);
    void AnadeLineaDetalle(const QString& texto);
    void SaltaPagina();

    // ---- outcome of the choice and of the last run
    bool Cancelado() const { return cancelado_; }
    int PaginasUltimaEjecucion() const { return paginasUltima_; }
    // The PDF writer; its file name is set by the output choice or ImprimePDFTemporal.
    TRolePDF& Pdf();
    // The pages of the last graphic run (preview, printer, page file or PDF).
    const TDocumentoImpreso& Documento() const;

    // A number formatted for a column (step 11 of the run): graphic or matrix form.
    QString FormateaNumero(double valor, TTipoPicture picture, int ancho, bool matricial) const;
    // The matrix line centred in PAnchoTotal characters.
    QString CentraLinea(const QString& texto) const;

private:
    struct Ejecucion;
    friend struct Ejecucion;

    void cierraConsulta();

    fb::Attachment* baseDatos_ = nullptr;
    std::unique_ptr<fb::Transaction> trConsulta_;
    std::unique_ptr<TIBDataGet> consulta_;
    std::unique_ptr<FuenteDatos> fuenteConsulta_;
    std::unique_ptr<TRolePDF> pdf_;
    std::unique_ptr<TDocumentoImpreso> documento_;
    QStringList lineasFinales_;
    QStringList lineasDetalle_;
    QStringList pendientes_;  // by visible index
    Ejecucion* ejecucion_ = nullptr;  // the run in progress
    bool cancelado_ = false;
    bool ultimoPdf_ = false;    // the last graphic run went to the PDF writer
    bool usaHoja_ = false;      // a spreadsheet was opened during the component's life
    int paginaRecordada_ = 0;   // last page + 1 of the last run
    int paginasUltima_ = 0;
};
