/*
 * Shared steps of plain purchase listings. ConsultaNueva or Cabecera set the listing's data and
 * heading, Columna adds field columns, and Imprime runs the listing after the caller's output
 * choice.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ListadoCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace ListadoCompras {

// Each call appends one column bound to field campo of f. The width is narrowed to quint16.
void Columna(IBQReportGet& l, FuenteDatos* f, const char* campo, const char* titulo, TTipoPicture picture, int ancho,
             bool acumula) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = QString::fromUtf8(titulo);
    c.ListaCampos = QString::fromLatin1(campo);
    c.ListaFuente = f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
    c.Acumula = acumula;
}

void ConsultaNueva(IBQReportGet& l, fb::Attachment& Db, const SentenciaSQL& s, const QString& Empresa,
                   const QString& Periodo, const QString& Titulo) {
    ConsultaListado::Prepara(l, Db, s);
    // The columns and subtotal are cleared after Prepara, so a reused listing keeps none of the
    // columns or the subtotal event from its last run.
    l.GetCamposReport.Clear();
    l.SubTotal = nullptr;
    l.Empresa = Empresa;
    l.Periodo = Periodo;
    l.TituloListado = Titulo;
}

void Cabecera(IBQReportGet& l, ModulosDatos& m, FuenteDatos& Fuente, const QString& Titulo) {
    l.PonBaseDatos(&m.DMFactu().DataFactu);
    l.DataSource = &Fuente;
    l.TituloListado = Titulo;
    l.Empresa = m.Ap().NombreEmpresa;
    l.Periodo = m.Ap().Periodo;
}

// Nothing prints when EligeSalida is empty or returns false. Otherwise the data set goes back to
// its first row before printing, and a graphic output is then sent to the current user's terminal.
bool Imprime(IBQReportGet& l, ModulosDatos& m, TIBDataGet& Datos,
             const std::function<bool(IBQReportGet&)>& EligeSalida) {
    if (!EligeSalida || !EligeSalida(l)) return false;
    Datos.first();
    l.Imprime();
    if (l.EsGrafico()) m.DMProcesos().EnviaImpresionTerminal(m.Ap().CodigoUsuario);
    return true;
}

}  // namespace ListadoCompras
