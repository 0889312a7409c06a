// Laboratory codes and current records: the next code under a root, the loaders that fill the
// current-record groups, the range defaults of the listings and whether a product has a bill of
// materials. Lookups answer empty on failure and never leave their transaction open.
#include <QStringList>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using Parametros = std::vector<std::pair<QString, fb::Value>>;

// Runs the lines on the dataset's internal statement and keeps its first row (empty: none); the
// statement's transaction is rolled back before it returns or throws.
std::vector<fb::Value> PrimeraFila(TIBDataGet& vista, const QStringList& lineas, const Parametros& parametros) {
    vista.PreparaSQL();
    fb::TransactionGuard fin(vista.TRSQLInterno);  // a lookup: rolled back on every way out
    fb::Statement& s = vista.IBSQLInterno;
    s.setSql(lineas);
    for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
    s.execQuery();
    std::vector<fb::Value> fila = s.eof() ? std::vector<fb::Value>() : s.row();
    s.close();
    return fila;
}

// The columns of a found row by name; an absent row reads empty.
class Fila {
public:
    Fila(const fb::Statement& s, bool hay) : s_(s), hay_(hay) {}
    QString Texto(const char* columna) const { return hay_ ? s_.field(QLatin1String(columna)).asString() : QString(); }
    double Real(const char* columna) const {
        return hay_ ? FuncionesTexto::VarToReal(s_.field(QLatin1String(columna))) : 0.0;
    }
    qint32 Entero(const char* columna) const { return FuncionesTexto::TextoToEntero(Texto(columna)); }

private:
    const fb::Statement& s_;
    bool hay_;
};

// Runs a loader's select for one code and hands the row (or none) to Copia.
template <typename F>
void LeeFila(TIBDataGet& vista, const QStringList& lineas, const QString& parametro, const fb::Value& codigo,
             F&& Copia) {
    vista.PreparaSQL();
    fb::TransactionGuard fin(vista.TRSQLInterno);  // a lookup: rolled back on every way out
    fb::Statement& s = vista.IBSQLInterno;
    s.setSql(lineas);
    s.param(parametro).setValue(codigo);
    s.execQuery();
    Copia(Fila(s, !s.eof()));
    s.close();
}

void CopiaCuenta(const Fila& f, TCuentaProtesis& g) {
    g.Denominacion = f.Texto("Denominacion");
    g.CodigoCuentas = f.Texto("CodigoCuentas");
    g.DtoComercial = f.Real("DtoComercial");
    g.DtoProntoPago = f.Real("DtoProntoPago");
    g.FormaPago = f.Entero("FormaPago");
    g.Tarifa = f.Entero("Tarifa");
    g.CodigoCliente = f.Entero("CodigoCliente");
    g.FormatoFactura = f.Texto("FormatoFactura");
    g.VerObservaciones = f.Texto("VerObservaciones");
    g.Obs1 = f.Texto("Obs1");
    g.Obs2 = f.Texto("Obs2");
    g.Obs3 = f.Texto("Obs3");
    g.Obs4 = f.Texto("Obs4");
}

template <typename G>
void CopiaTarifas(const Fila& f, G& g) {
    g.Tarifa1 = f.Real("Tarifa1");
    g.Tarifa2 = f.Real("Tarifa2");
    g.Tarifa3 = f.Real("Tarifa3");
    g.Tarifa4 = f.Real("Tarifa4");
    g.Tarifa5 = f.Real("Tarifa5");
    g.Tarifa6 = f.Real("Tarifa6");
}

// A counter wider than nine digits cannot be written by the code helpers.
int AnchoContador(qint16 cadencia) { return std::clamp<int>(cadencia, 0, 9); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Codes under a root

void TDMKestrima::NuevoCodigoRaiz(TIBDataGet& Vista, const QStringList& Lineas, const QString& Raiz, int Prefijo,
                                  int Ancho, TextoLimitado<10>& Codigo) {
    Parametros parametros{{QStringLiteral("InRaiz"), Raiz}};
    if (Lineas.join(' ').contains(QLatin1String(":InStrLen")))
        parametros.emplace_back(QStringLiteral("InStrLen"), fb::Value(qint64(Prefijo + Ancho)));
    const std::vector<fb::Value> fila = PrimeraFila(Vista, Lineas, parametros);
    const QString maximo = fila.empty() ? QString() : fila.front().asString();
    Codigo = FuncionesTexto::SiguienteCodigo(maximo.isEmpty() ? Raiz : maximo, Prefijo, Ancho);
}

void TDMKestrima::NuevoCodigoPaciente(const QString& Raiz) {
    const int prefijo = std::max<int>(OpModulos().RaizClientesPR, 0);
    const int ancho = AnchoContador(OpModulos().CadenciaClientesPR);
    try {
        NuevoCodigoRaiz(VPaciente,
                        {"select Max( CodigoPaciente ) as CodigoPaciente from VPaciente",
                         "where CodigoPaciente starting with :InRaiz", "  and StrLen( CodigoPaciente ) = :InStrLen"},
                        Raiz, prefijo, ancho, PacienteActual.Codigo);
        const QString nuevo = PacienteActual.Codigo;
        if (FuncionesTexto::Derecha(nuevo, ancho) != QString(ancho, QLatin1Char('0'))) return;
        // The highest counter was all nines and wrapped: the lowest free counter under the root.
        const QString raiz = nuevo.left(prefijo);
        const QString nueves = FuncionesTexto::Derecha(QStringLiteral("999999999999999999999"), ancho);
        for (qint64 n = 1;; ++n) {
            const QString contador = FuncionesTexto::Derecha(QStringLiteral("000000000") + QString::number(n), ancho);
            PacienteActual.Codigo = raiz + contador;
            const std::vector<fb::Value> fila =
                PrimeraFila(VPaciente,
                            {"select CodigoPaciente from VPaciente", "where CodigoPaciente = :InCodigoPaciente"},
                            {{QStringLiteral("InCodigoPaciente"), QString(PacienteActual.Codigo)}});
            if (fila.empty() || contador == nueves) break;
        }
    } catch (const std::exception& e) {
        // A proposal that cannot be made keeps the code held before.
        qCWarning(lcModulos) << "Código nuevo de paciente sin proponer:" << Raiz << e.what();
    }
}

void TDMKestrima::NuevoCodigoClinica(const QString& Raiz) {
    try {
        NuevoCodigoRaiz(VClinica,
                        {"select Max( CodigoClinica ) as CodigoClinica from VClinica",
                         "where CodigoClinica starting with :InRaiz"},
                        Raiz, std::max<int>(OpModulos().RaizClientesPR, 0),
                        AnchoContador(OpModulos().CadenciaClientesPR), ClinicaActual.Codigo);
    } catch (const std::exception& e) {
        // Only a proposal: the code held before stays, and the card's save checks it again.
        qCWarning(lcModulos) << "Código nuevo de clínica sin proponer:" << Raiz << e.what();
    }
}

void TDMKestrima::NuevoCodigoDoctor(const QString& Raiz) {
    try {
        NuevoCodigoRaiz(VDoctor,
                        {"select Max( CodigoDoctor ) as CodigoDoctor from VDoctor",
                         "where CodigoDoctor starting with :InRaiz"},
                        Raiz, std::max<int>(OpModulos().RaizClientesPR, 0),
                        AnchoContador(OpModulos().CadenciaClientesPR), DoctorActual.Codigo);
    } catch (const std::exception& e) {
        // Only a proposal: the code held before stays, and the card's save checks it again.
        qCWarning(lcModulos) << "Código nuevo de doctor sin proponer:" << Raiz << e.what();
    }
}

void TDMKestrima::NuevoCodigoMaterial(const QString& Raiz) {
    try {
        NuevoCodigoRaiz(VMaterial,
                        {"select Max( CodigoMaterial ) as CodigoMaterial from VMaterial",
                         "where CodigoMaterial starting with :InRaiz"},
                        Raiz, std::max<int>(OpModulos().RaizAlmacenPR, 0), AnchoContador(OpModulos().CadenciaAlmacenPR),
                        MaterialActual.Codigo);
    } catch (const std::exception& e) {
        // Only a proposal: the code held before stays, and the card's save checks it again.
        qCWarning(lcModulos) << "Código nuevo de material sin proponer:" << Raiz << e.what();
    }
}

void TDMKestrima::NuevoCodigoProducto(const QString& Raiz) {
    try {
        NuevoCodigoRaiz(VProducto,
                        {"select Max( CodigoProducto ) as CodigoProducto from VProducto",
                         "where CodigoProducto starting with :InRaiz"},
                        Raiz, std::max<int>(OpModulos().RaizAlmacenPR, 0), AnchoContador(OpModulos().CadenciaAlmacenPR),
                        ProductoActual.Codigo);
    } catch (const std::exception& e) {
        // Only a proposal: the code held before stays, and the card's save checks it again.
        qCWarning(lcModulos) << "Código nuevo de producto sin proponer:" << Raiz << e.what();
    }
}

// ---------------------------------------------------------------------------------------------
// Current records

void TDMKestrima::LeePaciente(const QString& Codigo) {
    try {
        PacienteActual = TPacienteActual{};
        PacienteActual.Codigo = Codigo;
        LeeFila(VPaciente, {"select * from VPaciente", "where CodigoPaciente = :InPaciente"},
                QStringLiteral("InPaciente"), Codigo, [this](const Fila& f) {
                    CopiaCuenta(f, PacienteActual);
                    PacienteActual.Clinica = f.Texto("Clinica");
                    PacienteActual.Color = f.Texto("Color");
                });
    } catch (const std::exception& e) {
        // The current record only feeds captions and printed names; it stays blank, nothing is saved from it.
        qCWarning(lcModulos) << "Paciente sin leer:" << Codigo << e.what();
    }
}

void TDMKestrima::LeeClinica(const QString& Codigo) {
    try {
        ClinicaActual = TClinicaActual{};
        ClinicaActual.Codigo = Codigo;
        LeeFila(VClinica, {"select * from VClinica", "where CodigoClinica = :InClinica"}, QStringLiteral("InClinica"),
                Codigo, [this](const Fila& f) {
                    CopiaCuenta(f, ClinicaActual);
                    ClinicaActual.TipoFacturacion = f.Texto("TipoFacturacion");
                    ClinicaActual.Idioma = f.Entero("Idioma");
                });
    } catch (const std::exception& e) {
        // The current record only feeds captions and printed names; it stays blank, nothing is saved from it.
        qCWarning(lcModulos) << "Clínica sin leer:" << Codigo << e.what();
    }
}

void TDMKestrima::LeeDoctor(const QString& Codigo) {
    try {
        DoctorActual = TDoctorActual{};
        DoctorActual.Codigo = Codigo;
        LeeFila(VDoctor, {"select * from VDoctor", "where CodigoDoctor = :InDoctor"}, QStringLiteral("InDoctor"),
                Codigo, [this](const Fila& f) { CopiaCuenta(f, DoctorActual); });
    } catch (const std::exception& e) {
        // The current record only feeds captions and printed names; it stays blank, nothing is saved from it.
        qCWarning(lcModulos) << "Doctor sin leer:" << Codigo << e.what();
    }
}

void TDMKestrima::LeeMaterial(const QString& Codigo) {
    try {
        MaterialActual = TMaterialActual{};
        MaterialActual.Codigo = Codigo;
        LeeFila(VMaterial, {"select * from VMaterial", "where CodigoMaterial = :InMaterial"},
                QStringLiteral("InMaterial"), Codigo, [this](const Fila& f) {
                    MaterialActual.Denominacion = f.Texto("Denominacion");
                    CopiaTarifas(f, MaterialActual);
                    MaterialActual.UltimoLote = f.Texto("UltimoLote");
                    MaterialActual.Merma = f.Real("Merma");
                    MaterialActual.VerObservaciones = f.Texto("VerObservaciones");
                });
    } catch (const std::exception& e) {
        // The current record only feeds captions and printed names; it stays blank, nothing is saved from it.
        qCWarning(lcModulos) << "Material sin leer:" << Codigo << e.what();
    }
}

void TDMKestrima::LeeProducto(const QString& Codigo) {
    try {
        ProductoActual = TProductoActual{};
        ProductoActual.Codigo = Codigo;
        LeeFila(VProducto, {"select * from VProducto", "where CodigoProducto = :InProducto"},
                QStringLiteral("InProducto"), Codigo, [this](const Fila& f) {
                    ProductoActual.Denominacion = f.Texto("Denominacion");
                    ProductoActual.Terapeutica = f.Texto("Terapeutica");
                    CopiaTarifas(f, ProductoActual);
                    ProductoActual.VerObservaciones = f.Texto("VerObservaciones");
                });
    } catch (const std::exception& e) {
        // The current record only feeds captions and printed names; it stays blank, nothing is saved from it.
        qCWarning(lcModulos) << "Producto sin leer:" << Codigo << e.what();
    }
}

void TDMKestrima::LeeOperario(qint32 Codigo) {
    try {
        OperarioActual = TOperarioActual{};
        OperarioActual.Codigo = Codigo;
        LeeFila(DMTablas().FRepresentantes,
                {"select * from Representantes", "where CodigoRepresentantes = :InOperario"},
                QStringLiteral("InOperario"), fb::Value(qint64(Codigo)),
                [this](const Fila& f) { OperarioActual.Denominacion = f.Texto("Denominacion"); });
    } catch (const std::exception& e) {
        // The current record only feeds captions and printed names; it stays blank, nothing is saved from it.
        qCWarning(lcModulos) << "Operario sin leer:" << Codigo << e.what();
    }
}

// ---------------------------------------------------------------------------------------------
// Range defaults

QString TDMKestrima::RangoVista(TIBDataGet& Vista, const QStringList& Lineas) {
    try {
        const std::vector<fb::Value> fila = PrimeraFila(Vista, Lineas, {});
        return fila.empty() ? QString() : fila.front().asString().left(FuncionesTexto::LongitudCorta);
    } catch (const std::exception& e) {
        // A range default: an open limit lists everything, which the user sees and can narrow.
        qCWarning(lcModulos) << "Límite del rango sin leer:" << e.what();
        return QString();
    }
}

QString TDMKestrima::PrimeraClinica() {
    return RangoVista(VClinica, {"select CodigoClinica from VClinica", "order by CodigoClinica"});
}
QString TDMKestrima::UltimaClinica() { return RangoVista(VClinica, {"select Max( CodigoClinica ) from VClinica"}); }
QString TDMKestrima::PrimerDoctor() {
    return RangoVista(VDoctor, {"select CodigoDoctor from VDoctor", "order by CodigoDoctor"});
}
QString TDMKestrima::UltimoDoctor() { return RangoVista(VDoctor, {"select Max( CodigoDoctor ) from VDoctor"}); }
QString TDMKestrima::PrimerPaciente() {
    return RangoVista(VPaciente, {"select CodigoPaciente from VPaciente", "order by CodigoPaciente"});
}
QString TDMKestrima::UltimoPaciente() { return RangoVista(VPaciente, {"select Max( CodigoPaciente ) from VPaciente"}); }
QString TDMKestrima::PrimerProducto() {
    return RangoVista(VProducto, {"select CodigoProducto from VProducto", "order by CodigoProducto"});
}
QString TDMKestrima::UltimoProducto() { return RangoVista(VProducto, {"select Max( CodigoProducto ) from VProducto"}); }
QString TDMKestrima::PrimerMaterial() {
    return RangoVista(VMaterial, {"select CodigoMaterial from VMaterial", "order by CodigoMaterial"});
}
QString TDMKestrima::UltimoMaterial() { return RangoVista(VMaterial, {"select Max( CodigoMaterial ) from VMaterial"}); }

// ---------------------------------------------------------------------------------------------
// Bill of materials

bool TDMKestrima::CuentaComponentesProducto(const QString& Producto) {
    const std::vector<fb::Value> fila =
        PrimeraFila(DMFactu().FEscandallos,
                    {"select Count( Articulo ) from Escandallos", "where Producto = :InProducto"},
                    {{QStringLiteral("InProducto"), Producto}});
    return !fila.empty() && FuncionesTexto::TextoToEntero(fila.front().asString()) > 0;
}
