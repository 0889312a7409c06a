/*
 * Carries out goods out to third parties and back for a screen, against the DataFactu attachment
 * of DMFactu. Reads only build SQL text with bound parameters, or look up one name in a
 * transaction that is never committed. Each write goes through Ejecuta, which opens a transaction
 * of its own, runs one statement and commits, so every header save, line save or return stands
 * alone; only BorraLineas groups several statements. Number checks, free-number searches, key
 * generators and the typed-row column lists come from the TDMProdu held by reference, so that
 * module must outlive the object. The listing joins headers with lines and prints only after the
 * caller's output choice accepts it.
 */
#include "ClienteServidor/Facturacion/negocio/stock/SalidasTerceros.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

const QString SalidasTerceros::kObligatorioSalida = QStringLiteral("Obligatorio Salida ...");
const QString SalidasTerceros::kSalidaExiste = QStringLiteral("Salida ya Existe ...");
const QString SalidasTerceros::kEntradaExiste = QStringLiteral("Entrada ya Existe ...");
const QString SalidasTerceros::kFechaIncorrecta = QStringLiteral("Fecha Incorrecta ...");
const QString SalidasTerceros::kCodigoNoCorrecto = QStringLiteral("Codigo No Correcto ..");
const QString SalidasTerceros::kErrorLineas = QStringLiteral("Error Grabando Lineas Ventas ...");
const QString SalidasTerceros::kTituloListado = QStringLiteral("LISTADO SALIDAS TERCEROS");

namespace {

// The first column of the first row, trimmed; nothing without a row or with an empty name.
std::optional<QString> Nombre(const QStringList& sql, const QString& parametro, const fb::Value& valor) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(sql);
    s.param(parametro).setValue(valor);
    s.execQuery();
    std::optional<QString> r;
    // A null name and a name of only spaces both give an empty optional, the same answer as no row
    // at all.
    if (!s.eof() && !s.field(0).isNull() && !s.field(0).asString().trimmed().isEmpty())
        r = s.field(0).asString().trimmed();
    s.close();
    return r;
}

// Runs one statement whose parameters asigna binds, then commits; if asigna or execQuery throws,
// the commit is never reached.
void Ejecuta(const QStringList& sql, const std::function<void(fb::Statement&)>& asigna) {
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(sql);
    asigna(s);
    s.execQuery();
    s.close();
    g.commit();
}

// The typed row inserted when new, else updated by its key column (bound as "In" and the column).
void GrabaFila(const QString& Tabla, const QString& Clave, const negocio::FilaTecleada& Fila) {
    // A new row is inserted with the column list from ColumnasInsercion; any other row is updated
    // through Asignaciones. Liga binds the row's values in both cases.
    if (Fila.Nueva) {
        Ejecuta({QStringLiteral("insert into ") + Tabla + Fila.ColumnasInsercion()},
                [&](fb::Statement& s) { Fila.Liga(s); });
        return;
    }
    Ejecuta({QStringLiteral("update ") + Tabla + QStringLiteral(" set ") + Fila.Asignaciones(),
             QStringLiteral("where ") + Clave + QStringLiteral(" = :In") + Clave},
            [&](fb::Statement& s) {
                Fila.Liga(s);
                // The key parameter is "In" followed by the column name, e.g. Clave "Primario"
                // binds "InPrimario", which is the name the where clause above uses.
                s.param(QStringLiteral("In") + Clave).setValue(Fila.Clave);
            });
}

// Every unit of the lines the key column selects counted as back in on Fecha.
void Entra(const QString& Clave, double Valor, const QDate& Fecha) {
    // Entradas takes the whole of Unidades on every matched row, so an earlier partial figure is
    // overwritten by the full quantity. Clave "Primario" touches one line; "Documento" touches
    // every line of that document.
    Ejecuta({QStringLiteral("update LinTerceros set Entradas = Unidades, FechaEntrada = :InFecha"),
             QStringLiteral(" where ") + Clave + QStringLiteral(" = :In") + Clave},
            [&](fb::Statement& s) {
                s.param(QStringLiteral("InFecha")).setValue(Fecha);
                s.param(QStringLiteral("In") + Clave).setValue(Valor);
            });
}

}  // namespace

// Only the instance methods use the module; the static ones work straight on DMFactu.
SalidasTerceros::SalidasTerceros(TDMProdu& produ) : produ_(produ) {}

// Salida is compared as text, so the range follows text order. Headers without a Documento are
// left out whatever the range.
SentenciaSQL SalidasTerceros::SentenciaCabeceras(const QString& SalidaDesde, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select * from CabTerceros") << QStringLiteral(" where Documento is not null")
      << QStringLiteral("   and Salida >= :InSalida") << QStringLiteral("   and Periodo = :InPeriodo")
      << QStringLiteral("Order By Salida");
    s.Parametro(QStringLiteral("InSalida"), SalidaDesde).Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

QStringList SalidasTerceros::SelectLineas() {
    return {QStringLiteral("select * from LinTerceros"), QStringLiteral("where Documento = :Documento"),
            QStringLiteral("order by Primario")};
}

// The typed value is trimmed and upper-cased before any test, so "a00012" and "A00012 " are
// treated alike and the upper-cased form is what Valor returns.
SalidasTerceros::Numero SalidasTerceros::ValidaNumero(Serie s, const QString& Valor, bool Nuevo,
                                                      const QString& Anterior) const {
    const bool salida = s == Serie::Salida;
    const QString v = Valor.trimmed().toUpper();
    Numero r;
    if (v.isEmpty()) {
        if (salida) {
            r.Mensaje = kObligatorioSalida;
            return r;
        }
        r.Valido = true;
        return r;
    }
    // Characters two to six are read as the number, and the first is the series letter. E.g.
    // "A00012" reads 12, which is not zero, so the value stands as typed once it passes the
    // existence check.
    if (FuncionesTexto::TextoToEntero(v.mid(1, 5)) != 0) {
        // When editing, an unchanged number (equal to Anterior after trimming and upper-casing)
        // skips the look-up, so saving a document again under its own number is not refused.
        if ((Nuevo || v != Anterior.trimmed().toUpper()) &&
            (salida ? produ_.ExisteSalidaTerceros(v) : produ_.ExisteEntradaTerceros(v))) {
            r.Mensaje = salida ? kSalidaExiste : kEntradaExiste;
            return r;
        }
        r.Valido = true;
        r.Valor = v;
        return r;
    }
    // Only the first character names the series. E.g. "B00000" has a zero number part, so the last
    // number of series "B" is read and SiguienteDocumento of it is proposed.
    const QString serie = v.left(1);
    const QString ultima = salida ? produ_.UltimaSalidaTerceros(serie) : produ_.UltimaEntradaTerceros(serie);
    // The last number could not be read (the data module has logged why): no number is proposed.
    if (ultima.isEmpty()) return r;
    r.Valido = true;
    r.Valor = FuncionesTexto::SiguienteDocumento(ultima);
    return r;
}

// A blank number comes back unchanged without any look-up.
QString SalidasTerceros::NumeroLibre(Serie s, const QString& Numero) const {
    QString n = Numero.trimmed();
    if (n.isEmpty()) return n;
    const auto existe = [&](const QString& x) {
        return s == Serie::Salida ? produ_.ExisteSalidaTerceros(x) : produ_.ExisteEntradaTerceros(x);
    };
    // A failed look-up answers "taken": the bound keeps a broken connection from looping for ever.
    for (int vueltas = 0; existe(n) && vueltas < 100000; ++vueltas) n = FuncionesTexto::SiguienteDocumento(n);
    return n;
}

// E.g. 7 March gives "0703".
QString SalidasTerceros::FechaCorta(const QDate& d) { return d.toString(QStringLiteral("ddMM")); }

QDate SalidasTerceros::FechaCompleta(const QString& Fecha, const QString& Periodo) {
    return FechasCompras::DiaMes(Fecha, Periodo);
}

std::optional<QString> SalidasTerceros::NombreProveedor(qint32 Codigo) {
    return Nombre({QStringLiteral("select Denominacion from VProveedores"),
                   QStringLiteral(" where Codigo = :InCodigo")},
                  QStringLiteral("InCodigo"), Codigo);
}

std::optional<QString> SalidasTerceros::NombreCliente(qint32 Codigo) {
    return Nombre({QStringLiteral("select Denominacion from VClientes"), QStringLiteral(" where Codigo = :InCodigo")},
                  QStringLiteral("InCodigo"), Codigo);
}

std::optional<QString> SalidasTerceros::NombreArticulo(const QString& Codigo) {
    return Nombre({QStringLiteral("select Denominacion from Articulos"),
                   QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")},
                  QStringLiteral("InCodigoArticulos"), Codigo.trimmed());
}

bool SalidasTerceros::EsComodin(const QString& Articulo, const QString& Denominacion) {
    return Articulo.contains(u'$') || Denominacion.contains(u'$');
}

// The new key is read from the procedure's COD output as a double; the call runs the procedure on
// every use.
double SalidasTerceros::NuevoDocumento() const {
    produ_.SPNuevoCabTerceros.Ejecuta();
    return produ_.SPNuevoCabTerceros.Salida(QStringLiteral("COD")).asDouble();
}

double SalidasTerceros::NuevaLinea() const {
    produ_.SPNuevoLinTerceros.Ejecuta();
    return produ_.SPNuevoLinTerceros.Salida(QStringLiteral("COD")).asDouble();
}

// Only the select text is replaced; ":Documento" has to be supplied to the dataset before it
// opens.
void SalidasTerceros::AsignaLineas(fb::DataSet& Lineas) { Lineas.selectSql = SelectLineas(); }

// The columns are the ones declared in FCabTerceros, with Documento as the key column that
// GrabaCabecera updates by.
negocio::FilaTecleada SalidasTerceros::CabeceraTecleada(fb::DataSet& Cabeceras) const {
    return negocio::FilaDe(Cabeceras, negocio::ColumnasDeclaradas(produ_.FCabTerceros), QStringLiteral("Documento"),
                           true);
}

// The columns are the ones declared in FLinTerceros, with Primario as the key column that
// GrabaLinea updates by.
negocio::FilaTecleada SalidasTerceros::LineaTecleada(fb::DataSet& Lineas) const {
    return negocio::FilaDe(Lineas, negocio::ColumnasDeclaradas(produ_.FLinTerceros), QStringLiteral("Primario"), true);
}

void SalidasTerceros::GrabaCabecera(const negocio::FilaTecleada& Cabecera) {
    GrabaFila(QStringLiteral("CabTerceros"), QStringLiteral("Documento"), Cabecera);
}

void SalidasTerceros::GrabaLinea(const negocio::FilaTecleada& Linea) {
    GrabaFila(QStringLiteral("LinTerceros"), QStringLiteral("Primario"), Linea);
}

// An empty list returns before any transaction is opened. All the deletes share one transaction,
// and the commit comes after the last one, so a delete that throws leaves the whole list
// uncommitted.
void SalidasTerceros::BorraLineas(const std::vector<double>& Primarios) {
    if (Primarios.empty()) return;
    fb::Attachment& db = DMFactu().DataFactu;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("Delete From LinTerceros"), QStringLiteral("where Primario = :Old_Primario")});
    for (double p : Primarios) {
        // One prepared statement is reused: the key is bound again for each line, and the
        // statement is closed after each run so it can be executed once more.
        s.param(QStringLiteral("Old_Primario")).setValue(fb::Value(p));
        s.execQuery();
        s.close();
    }
    g.commit();
}

void SalidasTerceros::EntraLinea(double Primario, const QDate& Fecha) {
    Entra(QStringLiteral("Primario"), Primario, Fecha);
}

void SalidasTerceros::EntraDocumento(double Documento, const QDate& Fecha) {
    Entra(QStringLiteral("Documento"), Documento, Fecha);
}

QString SalidasTerceros::TextoLinea(const fb::DataSet& Lineas) {
    // Positions in the joined text follow this array, so anything that splits the text by "|"
    // depends on this exact order of fourteen fields.
    static const char* const kCampos[] = {"Primario", "Documento", "Articulo", "Denominacion", "Unidades",
                                          "Tipo",     "Periodo",   "Parada",   "Cliente",      "Nombre",
                                          "Entrada",  "Salida",    "Entradas", "FechaEntrada"};
    QStringList textos;
    for (const char* c : kCampos) textos << Lineas.fieldByName(QString::fromLatin1(c)).asString();
    return FuncionesTexto::UneCadena(textos, u'|');
}

// Every bound is inclusive at both ends, and all five ranges apply at once. Only lines whose
// Unidades and Entradas still differ through Z are listed, and Ordenado picks a single order
// column with no second key.
SentenciaSQL SalidasTerceros::SentenciaListado(const Filtro& f) {
    SentenciaSQL s;
    s << QStringLiteral("select CT.Salida, CT.Codigo, CT.Denominacion, CT.FechaSalida, LT.Cliente,")
      << QStringLiteral("       LT.Nombre as NombreCliente, LT.Articulo, LT.Denominacion as NombreArticulo,")
      << QStringLiteral("       LT.Unidades, LT.Entradas") << QStringLiteral(" from CabTerceros CT, LinTerceros LT")
      << QStringLiteral("where CT.Documento = LT.Documento") << QStringLiteral("  and Z(LT.Unidades) <> Z(LT.Entradas)")
      << QStringLiteral("  and CT.Salida >= :InSalidaD and CT.Salida <= :InSalidaH")
      << QStringLiteral("  and CT.FechaSalida >= :InFechaSalidaD and CT.FechaSalida <= :InFechaSalidaH")
      << QStringLiteral("  and LT.Articulo >= :InArticuloD and LT.Articulo <= :InArticuloH")
      << QStringLiteral("  and LT.Cliente >= :InClienteD and LT.Cliente <= :InClienteH")
      << QStringLiteral("  and CT.Codigo >= :InCodigoD and CT.Codigo <= :InCodigoH");
    switch (f.Ordenado) {
        case Orden::Salida: s << QStringLiteral("  order by CT.Salida"); break;
        case Orden::Fecha: s << QStringLiteral("  order by CT.FechaSalida"); break;
        case Orden::Proveedor: s << QStringLiteral("  order by CT.Codigo"); break;
        case Orden::Cliente: s << QStringLiteral("  order by LT.Cliente"); break;
        case Orden::Articulo: s << QStringLiteral("  order by LT.Articulo"); break;
    }
    s.Parametro(QStringLiteral("InSalidaD"), f.SalidaD).Parametro(QStringLiteral("InSalidaH"), f.SalidaH);
    s.Parametro(QStringLiteral("InFechaSalidaD"), f.FechaD).Parametro(QStringLiteral("InFechaSalidaH"), f.FechaH);
    s.Parametro(QStringLiteral("InArticuloD"), f.ArticuloD).Parametro(QStringLiteral("InArticuloH"), f.ArticuloH);
    s.Parametro(QStringLiteral("InClienteD"), f.ClienteD).Parametro(QStringLiteral("InClienteH"), f.ClienteH);
    s.Parametro(QStringLiteral("InCodigoD"), f.ProveedorD).Parametro(QStringLiteral("InCodigoH"), f.ProveedorH);
    return s;
}

// The query is opened before EligeSalida is asked, so a failed read throws before any output is
// chosen. Without a callback, or when it returns false, nothing is printed.
void SalidasTerceros::Lista(const Filtro& f, const QStringList& CondicionesA, const QStringList& CondicionesB,
                            const std::function<bool(IBQReportGet&)>& EligeSalida) {
    IBQReportGet listado;
    ConsultaListado::Prepara(listado, DMFactu().DataFactu, SentenciaListado(f));
    TIBDataGet& datos = *listado.Consulta;
    datos.open();
    const auto columna = [&](const char* campo, const char* titulo, TTipoPicture picture, int ancho) {
        listado.AnadeColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), picture, ancho, false, false, true);
    };
    columna("Salida", "Salida", tpSinPicture, 6);
    columna("Codigo", "Codigo", tpEntero, 6);
    columna("Denominacion", "Denominacion", tpSinPicture, 20);
    columna("FechaSalida", "Fec.Salida", tpDate, 9);
    columna("Articulo", "Articulo", tpSinPicture, 10);
    columna("NombreArticulo", "Nombrearticulo", tpSinPicture, 20);
    columna("Cliente", "Cliente", tpEntero, 6);
    columna("NombreCliente", "Nombrecliente", tpSinPicture, 15);
    columna("Unidades", "Unidades", tpEuros, 10);
    columna("Entradas", "Entradas", tpEuros, 10);
    listado.CondicionesA = CondicionesA;
    listado.CondicionesB = CondicionesB;
    listado.TituloListado = kTituloListado;
    listado.Empresa = TAp().NombreEmpresa;
    listado.Periodo = TAp().Periodo;
    listado.TamanoLetra = 7;
    listado.OrientacionPapel = opPortrait;
    listado.Espacios = 1;
    listado.Cuadricula = false;
    if (!EligeSalida || !EligeSalida(listado)) return;
    // The dataset is moved back to its first row before printing, because the output choice may
    // have moved it.
    datos.first();
    listado.Imprime();
    // Graphic output is also sent to the current user's terminal through DMProcesos.
    if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
}
