// The listing component: columns, the output choice and the own query. The run itself is in
// IBQReportGetEjecucion.cpp.
#include "IBObjetos/print/IBQReportGet.h"

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EleccionSalida.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TRolePDF.h"

// ---- columns

void TGetCampoReport::SetTipoPicture(TTipoPicture picture) {
    // Fixed-layout pictures always set Ancho, replacing any earlier width. Numeric pictures set it
    // only while Ancho is still 0. Example: tpEntero on a new column gives 11, tpEuros gives 12,
    // and tpFecha8 always gives 10.
    picture_ = picture;
    switch (picture) {
    case tpSerie: Ancho = 6; break;
    case tpCtaDetalle: Ancho = 9; break;
    case tpCtaMayor:
    case tpCliPro:
    case tpFecha4: Ancho = 5; break;
    case tpFecha6: Ancho = 8; break;
    case tpFecha8: Ancho = 10; break;
    case tpEntero:
    case tpDecimal:
        if (Ancho == 0) Ancho = 11;
        break;
    case tpEuros:
    case tpDecimal1:
    case tpDecimal2:
    case tpDecimal3:
    case tpDecimal4:
        if (Ancho == 0) Ancho = 12;
        break;
    default: break;
    }
}

QString TGetCampoReport::DisplayName() const {
    // A column without a title shows the class name.
    return Titulo.isEmpty() ? QStringLiteral("TGetCampoReport") : Titulo;
}

TGetCampoReport& TGetCamposReport::Add() {
    items_.push_back(std::make_unique<TGetCampoReport>());
    return *items_.back();
}

void TGetCamposReport::Delete(int i) {
    // An index outside the list is ignored.
    if (i >= 0 && i < Count()) items_.erase(items_.begin() + i);
}

// ---- the component

IBQReportGet::IBQReportGet(QObject* parent)
    : QObject(parent), pdf_(std::make_unique<TRolePDF>()),
      documento_(std::make_unique<TDocumentoImpreso>()) {
    Fecha = core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy"));
    // The listing never goes back to a page: each one can be painted as the next begins.
    pdf_->PintaAlAvanzar = true;
    // With a current printer, its port is kept in Puerto; with none, Puerto keeps its value.
    auto& impresoras = EntornoImp().Impresoras();
    const int actual = impresoras.Actual();
    if (actual < 0)
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Parece que no tiene Instalada una Impresora ...."));
    else
        Puerto = impresoras.Puerto(actual);
}

IBQReportGet::~IBQReportGet() {
    cierraConsulta();
    // The shared workbook is closed only when usaHoja_ is set.
    if (usaHoja_) EntornoImp().HojaCalculo().Cierra();
}

QString IBQReportGet::AcercaDe() const {
    return QStringLiteral("Componente de listados por columnas");
}

QString IBQReportGet::Autor() const { return QStringLiteral("Dalmuro"); }

TRolePDF& IBQReportGet::Pdf() { return *pdf_; }

const TDocumentoImpreso& IBQReportGet::Documento() const {
    return ultimoPdf_ ? pdf_->Documento() : *documento_;
}

void IBQReportGet::SeleccionaSalida() {
    // A remembered page above 0 is put back in Pagina before the dialog.
    if (paginaRecordada_ > 0) Pagina = static_cast<quint16>(paginaRecordada_);
    EleccionSalida eleccion;
    eleccion.TipoImpresora = TipoImpresora;
    eleccion.Orientacion = OrientacionPapel;
    eleccion.NombreFichero = NombreFichero;
    eleccion.Excel97 = Excel97;
    eleccion.ExcelSinTotales = ExcelSinTotales;
    eleccion.Elige(*pdf_);
    TipoSalidaImpresora = eleccion.TipoSalida;
    TipoImpresora = eleccion.TipoImpresora;
    OrientacionPapel = eleccion.Orientacion;
    NombreFichero = eleccion.NombreFichero;
    Excel97 = eleccion.Excel97;
    ExcelSinTotales = eleccion.ExcelSinTotales;
    cancelado_ = eleccion.Cancelado;
}

// These settings stay on the component, so later Imprime calls also write PDF to the temporary
// file with AutoLaunch off.
void IBQReportGet::ImprimePDFTemporal() {
    TipoImpresora = tiWindows;
    TipoSalidaImpresora = tsPDF;
    pdf_->FileName = EntornoImpresion::PdfTemporal();
    pdf_->AutoLaunch = false;
    Imprime();
}

void IBQReportGet::MontaColumnas() {
    GetCamposReport.Clear();
    for (const QString& linea : DefinicionColumnas) {
        // Parts of each definition line, in order: fields, title, picture name, width, accumulate,
        // repeat. Missing parts come back empty from value(). Example: "CODIGO,Codigo,,8,si,no"
        // gives Acumula true, since the match ignores case, and Repeticion false.
        const QStringList partes = TIBFunciones::SeparaCadena(linea, u',');
        auto& c = GetCamposReport.Add();
        c.ListaCampos = partes.value(0);
        c.Titulo = partes.value(1);
        c.SetTipoPicture(TIBFunciones::NombreToPicture(partes.value(2).trimmed()));
        // The width is set after the picture, so it replaces any width the picture chose.
        c.Ancho = static_cast<quint16>(TIBFunciones::TextoToEntero(partes.value(3)));
        c.Acumula = partes.value(4).trimmed().compare(QStringLiteral("Si"), Qt::CaseInsensitive) == 0;
        c.Repeticion =
            partes.value(5).trimmed().compare(QStringLiteral("Si"), Qt::CaseInsensitive) == 0;
        c.ListaFuente = DataSource;
    }
}

void IBQReportGet::PreparaConsulta() {
    GetCamposReport.Clear();
    // The own query is built once, on the first call with a database: transaction, dataset and
    // data source, with Consulta and DataSource pointing at them. Later calls reuse it and only
    // clear the declared fields. With no database and no query, only the columns are cleared.
    if (!consulta_ && baseDatos_) {
        trConsulta_ = std::make_unique<fb::Transaction>(baseDatos_);
        consulta_ = std::make_unique<TIBDataGet>(baseDatos_, trConsulta_.get());
        fuenteConsulta_ = std::make_unique<FuenteDatos>();
        fuenteConsulta_->setDataSet(consulta_.get());
        Consulta = consulta_.get();
        DataSource = fuenteConsulta_.get();
        trConsulta_->start();
    }
    if (consulta_) consulta_->IBCamposGet.Clear();
}

void IBQReportGet::AnadeColumna(const QString& Campo, const QString& Titulo,
                                TTipoPicture TipoPicture, int Ancho, bool /*NoUsado*/,
                                bool Acumula, bool Repeticion) {
    // With an own query, the field is declared there with its picture. The column reads from
    // fuenteConsulta_, which is null while no own query exists.
    if (consulta_) consulta_->IBCamposGet.Declara(Campo, TipoPicture);
    auto& c = GetCamposReport.Add();
    c.Titulo = Titulo.left(TIBFunciones::LongitudCorta);
    c.ListaFuente = fuenteConsulta_.get();
    c.ListaCampos = Campo;
    c.SetTipoPicture(TipoPicture);
    // The given width replaces the picture's default, even when it is 0.
    c.Ancho = static_cast<quint16>(Ancho);
    c.Acumula = Acumula;
    c.Repeticion = Repeticion;
}

void IBQReportGet::cierraConsulta() {
    if (!consulta_) return;
    try {
        // If the commit throws, the transaction is rolled back quietly and the close goes on.
        if (trConsulta_ && trConsulta_->active()) trConsulta_->commit();
    } catch (const std::exception& e) {
        // The listing only read: ending its transaction with a rollback loses nothing.
        qCWarning(lcPrint) << "Consulta del listado sin confirmar:" << e.what();
        fb::rollbackQuietly(*trConsulta_);
    }
    // Every pointer to the own data source is cleared before it is freed, so neither DataSource
    // nor any column keeps a dangling pointer.
    if (DataSource == fuenteConsulta_.get()) DataSource = nullptr;
    for (auto& c : GetCamposReport)
        if (c->ListaFuente == fuenteConsulta_.get()) c->ListaFuente = nullptr;
    Consulta = nullptr;
    fuenteConsulta_.reset();
    consulta_.reset();
    trConsulta_.reset();
}

void IBQReportGet::MuestraColumnas() {
    for (auto& c : GetCamposReport) c->Visible = true;
}

void IBQReportGet::MuestraColumna(const QString& campo) {
    for (auto& c : GetCamposReport)
        if (c->ListaCampos.compare(campo, Qt::CaseInsensitive) == 0) {
            c->Visible = true;
            return;
        }
}

void IBQReportGet::OcultaColumna(const QString& titulo) {
    for (auto& c : GetCamposReport)
        if (c->Titulo.compare(titulo, Qt::CaseInsensitive) == 0) {
            c->Visible = false;
            return;
        }
}

void IBQReportGet::DesactivaColumna(const QString& titulo) {
    for (auto& c : GetCamposReport)
        if (c->Titulo.trimmed().compare(titulo, Qt::CaseInsensitive) == 0) {
            c->Visible = false;
            return;
        }
}

void IBQReportGet::PonValorColumna(const QString& Titulo, const QString& Valor) {
    // pendientes_ is indexed by position among visible columns. Example: A visible, B hidden, C
    // visible puts C's value at index 1. Every visible column with a matching title gets the
    // value, and the list grows with empty strings as needed.
    int visible = 0;
    for (auto& c : GetCamposReport) {
        if (!c->Visible) continue;
        if (c->Titulo.trimmed().compare(Titulo, Qt::CaseInsensitive) == 0) {
            while (pendientes_.size() <= visible) pendientes_ << QString();
            pendientes_[visible] = Valor.left(TIBFunciones::LongitudCorta);
        }
        ++visible;
    }
}

// Texts are cut to TIBFunciones::LongitudCorta characters, as in AnadeLineaDetalle.
void IBQReportGet::AnadeLineaFinal(const QString& texto) {
    lineasFinales_ << texto.left(TIBFunciones::LongitudCorta);
}

void IBQReportGet::AnadeLineaDetalle(const QString& texto) {
    lineasDetalle_ << texto.left(TIBFunciones::LongitudCorta);
}
