// The masters hub's list loaders: each rebuilds its statement from the hand-over fields (the
// shared datasets may hold what another form left) and opens the list paged from its start value.
#include <QLabel>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/EtiquetasConsultas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/SentenciasConsultas.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"

using consultas::ListaLaboratorio;

// Clearing and rebuilding the statement before assigning it is what keeps another form's clauses
// out of the shared dataset. With NuevaSelect true the dataset's own NuevaSelect does the reset;
// otherwise ReiniciaLectura runs and selectSql is emptied. GuardaTope and IncluyeAnteriores act on
// the list already open, so they must follow AbrePaginado.
void THCONSULTAS::AbreLista(TIBDataGet& Conjunto, const SentenciaSQL& Sentencia, bool NuevaSelect) {
    if (NuevaSelect) {
        Conjunto.NuevaSelect();
    } else {
        consultas::ReiniciaLectura(Conjunto);
        Conjunto.selectSql.clear();
    }
    AsignaSentencia(Conjunto, Sentencia);
    // The first page only: the rest is read as the user pages on.
    Conjunto.AbrePaginado();
    Conjunto.GuardaTope();
    // The rows before the start value stay in sight: the start row is only where the list stands.
    core::IncluyeAnteriores(Conjunto);
}

void THCONSULTAS::CargaClientes() {
    TDMFactu& f = DMFactu();
    // CuentaBusqueda is passed through CuentaInicioClientes and stored back, so later readers of
    // it see the start value. The statement itself is built from ClienteBusqueda.
    f.CuentaBusqueda = consultas::CuentaInicioClientes(f.CuentaBusqueda);
    // The statement varies with whether EdicionCompleta is exactly 1, the search text and the
    // period.
    AbreLista(f.FCuentas, consultas::SentenciaClientes(TAp().EdicionCompleta == 1, f.ClienteBusqueda, TAp().Periodo),
              false);
}

void THCONSULTAS::CargaProveedores() {
    TDMFactu& f = DMFactu();
    f.CuentaBusqueda = consultas::CuentaInicioProveedores(f.CuentaBusqueda);
    AbreLista(f.FCuentas,
              consultas::SentenciaProveedores(TAp().EdicionCompleta == 1, f.ProveedorBusqueda, TAp().Periodo), false);
}

void THCONSULTAS::CargaArticulos() {
    TDMFactu& f = DMFactu();
    // Obsolete articles are included only when VerObsoletos is exactly 1.
    AbreLista(f.FArticulos, consultas::SentenciaArticulos(f.TipoConsulta, f.CodigoBusqueda, VerObsoletos == 1), false);
}

void THCONSULTAS::CargaAzulejos() {
    // The tile lists take the NuevaSelect path; this loader and the obsolete one differ only in
    // the flag passed to SentenciaAzulejos.
    AbreLista(DMVistas().VAzulejo, consultas::SentenciaAzulejos(DMFactu().CodigoBusqueda, false), true);
}

void THCONSULTAS::CargaAzulejosObsoletos() {
    AbreLista(DMVistas().VAzulejo, consultas::SentenciaAzulejos(DMFactu().CodigoBusqueda, true), true);
}

void THCONSULTAS::CargaAgenda() {
    TIBDataGet& agenda = DMVistas().VAgenda;
    AbreLista(agenda, consultas::SentenciaAgenda(), false);
    const QString cuenta = DMFactu().CuentaBusqueda;
    // The account is located only after the list is open, and only when there is an account to
    // look for and the dataset came up active.
    if (!cuenta.isEmpty() && agenda.active()) agenda.locate(QStringLiteral("CodigoCuentas"), fb::Value(cuenta));
}

void THCONSULTAS::CargaPacientes() {
    TDMKestrima& k = DMKestrima();
    // Each laboratory list passes its kind and the code of its current record, which is where the
    // paged list starts.
    AbreLista(k.VPaciente, consultas::SentenciaLaboratorio(ListaLaboratorio::Pacientes, k.PacienteActual.Codigo),
              false);
}

void THCONSULTAS::CargaClinicas() {
    TDMKestrima& k = DMKestrima();
    AbreLista(k.VClinica, consultas::SentenciaLaboratorio(ListaLaboratorio::Clinicas, k.ClinicaActual.Codigo), false);
}

void THCONSULTAS::CargaDoctores() {
    TDMKestrima& k = DMKestrima();
    AbreLista(k.VDoctor, consultas::SentenciaLaboratorio(ListaLaboratorio::Doctores, k.DoctorActual.Codigo), false);
}

void THCONSULTAS::CargaMateriales(bool Obsoletos) {
    TDMKestrima& k = DMKestrima();
    // Obsoletos is forwarded unchanged to the statement builder.
    AbreLista(k.VMaterial,
              consultas::SentenciaLaboratorio(ListaLaboratorio::Materiales, k.MaterialActual.Codigo, Obsoletos), false);
}

void THCONSULTAS::CargaProductos(bool Obsoletos) {
    TDMKestrima& k = DMKestrima();
    AbreLista(k.VProducto,
              consultas::SentenciaLaboratorio(ListaLaboratorio::Productos, k.ProductoActual.Codigo, Obsoletos), false);
}

void THCONSULTAS::PonEtiqueta() {
    const TDMFactu& f = DMFactu();
    const auto texto =
        consultas::EtiquetaConsulta(f.TipoConsulta, VerObsoletos, TAp().Peluqueria == QLatin1String("Si"),
                                    f.TipoArticuloServicio, f.TipoProductoMolde);
    // An empty result from EtiquetaConsulta leaves the label with whatever text it already had.
    // The hairdressing flag is true only when Peluqueria equals "Si".
    if (texto) Etiqueta->setText(*texto);
}
