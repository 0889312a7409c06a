// Creation and version adjustment of a company database. The Empresa* suites work on copies of
// the template company database, which the test run builds once with CreaBaseDatosEmpresa from
// nothing; they look at it through attachments of their own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "EsquemaPrueba.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/support/EmpresaPrueba.h"

using pruebas::Consulta;
using pruebas::Valor;

namespace {

// Lines of one list missing from the other, readable in a failure.
std::string Diferencias(const QStringList& a, const QStringList& b) {
    // Marks lines of a missing from b with "- " and lines of b missing from a with "+ ". The
    // result is empty only when both lists are equal.
    QStringList d;
    for (const QString& x : a)
        if (!b.contains(x)) d << "- " + x;
    for (const QString& x : b)
        if (!a.contains(x)) d << "+ " + x;
    // Lists with the same lines but a different order or repetition still differ, so a note is
    // added to keep the failure message from being empty.
    if (d.isEmpty() && a != b) d << "(same lines, other order or count)";
    return d.join('\n').toStdString();
}

// Keeps the first column of each row, uppercased, so names compare without regard to case.
// Repeated names collapse, and a row with no columns adds an empty string.
QSet<QString> Conjunto(const std::vector<QStringList>& filas) {
    QSet<QString> s;
    for (const QStringList& f : filas) s.insert(f.value(0).toUpper());
    return s;
}

// A copy of the template and a schema context on it, with the test's recorders.
struct Empresa {
    // Declared first, so the recorders are built before the copy and the context and destroyed
    // after them; the tests read them after the context's calls.
    pruebas::Registros registros;
    pruebas::EmpresaPrueba empresa;
    esquema::ContextoEsquema ctx;
    Empresa() {
        empresa.db().disconnect();  // the routines must run alone on the database
        // Points the context's connection at the copy's folder and file, which the routines under
        // test then open themselves.
        pruebas::ApuntaA(ctx, empresa.carpeta().ruta(), empresa.nombre());
    }
    QString ruta() const { return empresa.ruta(); }
    // Only the message texts, used both for exact comparisons and for failure output.
    QStringList textosMensajes() { return registros.mensajes().textos(); }
};

}  // namespace

TEST(EmpresaNueva, TablasConSusColumnasClavesEIndices) {
    pruebas::EmpresaPrueba e;
    const QString ruta = e.ruta();
    e.db().disconnect();
    // User tables only: system tables and views are filtered out.
    const auto tablas = Conjunto(Consulta(ruta,
        "select rdb$relation_name from rdb$relations where coalesce( rdb$system_flag, 0 ) = 0 and rdb$view_blr is null"));
    // The declared tables and the three of the names' words, which the server alone writes.
    EXPECT_EQ(tablas.size(), 101);

    // Both maps go from uppercased table name to a set of uppercased column names: every column,
    // and the primary key columns.
    std::map<QString, QSet<QString>> columnas, claves;
    for (const QStringList& f : Consulta(ruta, "select rdb$relation_name, rdb$field_name from rdb$relation_fields"))
        columnas[f[0].toUpper()].insert(f[1].toUpper());
    for (const QStringList& f : Consulta(ruta,
             "select c.rdb$relation_name, s.rdb$field_name from rdb$relation_constraints c"
             "  join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name"
             " where c.rdb$constraint_type = 'PRIMARY KEY'"))
        claves[f[0].toUpper()].insert(f[1].toUpper());
    // index -> "TABLE|descending|FIELD,FIELD"
    std::map<QString, QString> indices;
    for (const QStringList& f : Consulta(ruta,
             "select i.rdb$index_name, i.rdb$relation_name, coalesce( i.rdb$index_type, 0 ), s.rdb$field_name"
             "  from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name"
             " order by i.rdb$index_name, s.rdb$field_position")) {
        // The first segment of an index writes "TABLE|type|FIELD", and later segments append
        // ",FIELD". Ordering by field position keeps the declared column order; for example, a
        // two-column ascending index reads "T|0|A,B".
        QString& v = indices[f[0].toUpper()];
        v = v.isEmpty() ? f[1].toUpper() + "|" + f[2] + "|" + f[3].toUpper() : v + "," + f[3].toUpper();
    }

    // The TIBDataGet is built over an empty attachment. The test only reads the field and index
    // declarations that Declara fills in.
    fb::Attachment nada;
    for (const catalogo::DeclaracionTabla* d : catalogo::Todas()) {
        const QString tabla = QString::fromLatin1(d->nombre).toUpper();
        SCOPED_TRACE(tabla.toStdString());
        ASSERT_TRUE(tablas.contains(tabla));
        TIBDataGet t(&nada);
        catalogo::Declara(t, *d);
        QSet<QString> esperadas, clave;
        for (const auto& c : t.IBCamposGet) {
            // Counts only data fields that produce column text. The creation gives calculated
            // fields no column, as the adjustment test below shows.
            if (c->CampoKind != fb::FieldKind::Data || t.TextoAnadeColumna(*c).isEmpty()) continue;
            esperadas.insert(c->NombreCampo.toUpper());
            if (c->ClavePrimaria) clave.insert(c->NombreCampo.toUpper());
        }
        EXPECT_EQ(columnas[tabla], esperadas);
        EXPECT_EQ(claves[tabla], clave);
        for (const auto& i : t.IBIndicesGet) {
            // Index names are database-wide: the second table declaring XPedOrigen cannot have it.
            if (tabla == "CABORDENPRO" && i->NombreIndice.toUpper() == "XPEDORIGEN") continue;
            QStringList campos;
            for (const QString& c : i->CamposIndice.split(',')) campos << c.trimmed().toUpper();
            // A descending index must read "1" and any other type "0", to match coalesce(
            // rdb$index_type, 0 ) in the query above.
            EXPECT_EQ(indices[i->NombreIndice.toUpper()],
                      tabla + "|" + (i->TipoIndice == tiDescendente ? "1" : "0") + "|" + campos.join(","))
                << i->NombreIndice.toStdString();
        }
    }
}

TEST(EmpresaNueva, ParametrosUsuarioYDatosIniciales) {
    pruebas::EmpresaPrueba e;
    const QString ruta = e.ruta();
    e.db().disconnect();

    // The starting parameters and the version the database was built at.
    EXPECT_EQ(Valor(ruta, "select count(*) from Configuracion where Usuario = 'SYSDBA'"), "174");
    // Both counts are 174, so every parameter row belongs to SYSDBA and no other user has any.
    EXPECT_EQ(Valor(ruta, "select count(*) from Configuracion"), "174");
    EXPECT_EQ(Valor(ruta, "select ValorItem from Configuracion where CodigoItem = 'VERSION'"),
              QString::fromLatin1(esquema::VersionEsquema));
    // EJERCICIO holds the two-digit year of the clock's current date.
    EXPECT_EQ(Valor(ruta, "select ValorItem from Configuracion where CodigoItem = 'EJERCICIO'"),
              core::Reloj::hoy().toString("yy"));

    const auto usuarios = Consulta(ruta, "select CodigoUsuarios, Denominacion, PalabraPaso, Nivel from Usuarios");
    ASSERT_EQ(usuarios.size(), 1u);
    EXPECT_EQ(usuarios[0][0], "1");
    EXPECT_EQ(usuarios[0][1], "Administrador");
    // The password is stored as an argon2id encoded hash. It checks against the test password and
    // fails against "b".
    EXPECT_TRUE(usuarios[0][2].startsWith("$argon2id$")) << usuarios[0][2].toStdString();
    EXPECT_TRUE(esquema::CompruebaPalabraPaso(pruebas::kPalabraPasoPrueba, usuarios[0][2]));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("b", usuarios[0][2]));
    EXPECT_EQ(usuarios[0][3], "Administrador");  // the first user sets up the others
    // The PalabraPaso column must be exactly as long as LongitudPalabraPaso.
    EXPECT_EQ(Valor(ruta, "select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                          "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'USUARIOS' "
                          "and r.RDB$FIELD_NAME = 'PALABRAPASO'"),
              QString::number(esquema::LongitudPalabraPaso));

    EXPECT_EQ(Valor(ruta, "select count(*) from Conceptos"), "8");
    const auto formas = Consulta(ruta, "select CodigoFormasPago, Denominacion from FormasPago");
    ASSERT_EQ(formas.size(), 1u);
    EXPECT_EQ(formas[0], (QStringList{"1", "Contado"}));
    for (const char* tabla : {"MaestroCuentas", "NuevoPlan", "CuentasAnuales"})
        EXPECT_NE(Valor(ruta, QString("select count(*) from ") + tabla), "0") << tabla;

    // Every basic account the default parameters name, with its totals row.
    const esquema::CuentasBasicas b;
    // Each basic account appears once in Cuentas and has at least one row in TotCuentas.
    for (const QString& cuenta : {b.Repercutido, b.Soportado, b.Caja, b.ComprasDefecto, b.VentasDefecto}) {
        SCOPED_TRACE(cuenta.toStdString());
        EXPECT_EQ(Valor(ruta, "select count(*) from Cuentas where CodigoCuentas = '" + cuenta + "'"), "1");
        EXPECT_NE(Valor(ruta, "select count(*) from TotCuentas where CodigoTotCuentas = '" + cuenta + "'"), "0");
    }
}

TEST(EmpresaNueva, GeneradoresExcepcionesYProcedimientos) {
    pruebas::EmpresaPrueba e;
    const QString ruta = e.ruta();
    e.db().disconnect();

    const auto generadores = Conjunto(Consulta(ruta, "select rdb$generator_name from rdb$generators"));
    // Membership only: the database may hold generators beyond these script generators and the
    // nine named below.
    for (const QString& g : THSCRIPTSFACTURACION::Generadores()) EXPECT_TRUE(generadores.contains(g.toUpper())) << g.toStdString();
    for (const char* g : {"GEAPUNTE", "GEANTERIOR", "GEEXTRACTOS", "GEBANCO", "GEAMORTIZACION", "GEHISTORICOREMESA",
                          "GEPREDEFINIDO", "GEACCESOS", "GERIESGOCLIENTE"})
        EXPECT_TRUE(generadores.contains(g)) << g;

    // Exact set: the three exceptions and no other.
    EXPECT_EQ(Conjunto(Consulta(ruta, "select rdb$exception_name from rdb$exceptions")),
              (QSet<QString>{"EFACTURAVNOABRE", "EFACTURACNOABRE", "ECONTROL"}));
    const auto funciones = Conjunto(Consulta(ruta, "select rdb$function_name from rdb$functions"));
    for (const QString& f : esquema::FuncionesServidor()) EXPECT_TRUE(funciones.contains(f.toUpper())) << f.toStdString();

    // The warehouse count the article trigger will read.
    EXPECT_EQ(Valor(ruta, "select NumeroAlmacenes from PrNumeroAlmacenes"), "0");
}

TEST(EmpresaAjuste, OtraVezNoCambiaNadaYMuestraSusTextos) {
    Empresa e;
    const QStringList antes = pruebas::Instantanea(e.ruta());

    // Each call is expected to leave DataFactu disconnected, which the next two checks confirm.
    ASSERT_TRUE(esquema::AjustaVersionTablas(e.ctx, e.ruta())) << e.textosMensajes().join("\n").toStdString();
    EXPECT_FALSE(e.ctx.DataFactu.connected());
    ASSERT_TRUE(esquema::RecompilaBaseDatos(e.ctx, e.ctx.DataFactu, e.ctx.ScriptFactu))
        << e.textosMensajes().join("\n").toStdString();
    EXPECT_FALSE(e.ctx.DataFactu.connected());
    EXPECT_EQ(e.textosMensajes(), QStringList{"Base de Datos Recompilada ..."});

    // The extension, unlike the creation, gives the declared calculated fields real columns; that
    // is all the first adjustment of a new database adds.
    const QStringList despues = pruebas::Instantanea(e.ruta());
    QSet<QString> calculados, anadidos;
    fb::Attachment nada;
    for (const catalogo::DeclaracionTabla* d : catalogo::Todas()) {
        TIBDataGet t(&nada);
        catalogo::Declara(t, *d);
        for (const auto& c : t.IBCamposGet)
            if (c->CampoKind != fb::FieldKind::Data && !t.TextoAnadeColumna(*c).isEmpty())
                calculados.insert(t.NombreTabla.toUpper() + "|" + c->NombreCampo.toUpper());
    }
    // Every new snapshot line must be a column line. Stripping "columna: " and splitting on " | "
    // gives the table and column, collected as "TABLE|COLUMN".
    for (const QString& linea : despues) {
        if (antes.contains(linea)) continue;
        const QStringList partes = linea.mid(QString("columna: ").size()).split(" | ");
        EXPECT_TRUE(linea.startsWith("columna: ")) << linea.toStdString();
        anadidos.insert(partes.value(0) + "|" + partes.value(1));
    }
    // The first adjustment only adds; no line of the earlier snapshot may disappear.
    for (const QString& linea : antes) EXPECT_TRUE(despues.contains(linea)) << linea.toStdString();
    // The added columns must be exactly the calculated fields that have column text: none missing
    // and none extra.
    EXPECT_EQ(anadidos, calculados);

    // From then on the adjustment and the recompilation change nothing.
    ASSERT_TRUE(esquema::AjustaVersionTablas(e.ctx, e.ruta()));
    ASSERT_TRUE(esquema::RecompilaBaseDatos(e.ctx, e.ctx.DataFactu, e.ctx.ScriptFactu));
    const QStringList otraVez = pruebas::Instantanea(e.ruta());
    EXPECT_TRUE(otraVez == despues) << Diferencias(despues, otraVez);
    // Keeps the first five windows: one from the first adjustment and four from its recompilation.
    // The windows of the second run are dropped.
    e.registros.progreso().ventanas.resize(5);

    const auto& v = e.registros.progreso().ventanas;
    ASSERT_EQ(v.size(), 5u);
    for (const auto& w : v) {
        EXPECT_EQ(w.titulo, "Ajustando Versión ...");
        EXPECT_FALSE(w.abierta);
        EXPECT_EQ(w.posicion, w.maximo);  // every bar ends full
    }
    // The adjustment: 103 advances on a bar of 62; steps 80 and 90 to 98 show no text of their own.
    EXPECT_EQ(v[0].maximo, 62);
    EXPECT_EQ(v[0].avances, 103);
    const QStringList ajuste = {
        "Borrado A", "Borrado B", "Cuentas", "Maestro Cuentas", "Representantes", "Formas Pago", "Almacenes",
        "Centros Coste", "Referencias Clientes", "Zonas Ventas", "Divisas", "Agencias TTe.", "Tarifas Familia",
        "Precios Especiales", "Periodicos", "Formatos", "Articulos", "Escandallos", "Stocks", "MultiAlmacen",
        "MultiCódigos", "Cabeceras Ventas", "Lineas Ventas", "Totales Ventas", "Tickets", "Cabeceras Compras",
        "Lineas Compras", "Totales Compras", "Recibos Tesoreria", "Precios Mensajeria", "Kilos Mensajeria",
        "Traspases", "Regula Stocks", "Estadísticas", "Inventario", "Cabeceras Pedidos Ventas",
        "Lineas Pedidos Ventas", "Cabeceras Pedidos Compras", "Lineas Pedidos Compras", "Pedidos Bajo Minimos",
        "Costes Nivel", "Estadisticas Nivel", "Vehiculos", "Tesoreria", "RiesgoCliente", "Apuntes", "Usuarios",
        "Configuracion", "Diseños Documentos", "Banco", "Anterior", "Conceptos", "Extractos", "Cuentas",
        "Totales Cuentas", "Autónomos", "Amortización", "Cuentas Anuales", "Ubicaciones", "Historico Remesas",
        "Gráficos", "Histórico", "Agenda", "Contado", "Mensajes", "Caja", "Objetivo Referencias", "Correos",
        "Sincroniza", "Produccion", "CabOrdenPro", "LinOrdenPro", "LineasPro", "MaquinasPro", "PartesPro",
        "Chicos", "Fideliza", "Tecnicas", "Formatos Pro", "Asunto", "Predefinido", "Tipo Incidencia",
        "Area Incidencia", "Incidencia", "Fechas Caducidad", "Información", "Accesos", "Cunicultores",
        "Cabecera Terceros", "Lineas Terceros"};
    EXPECT_TRUE(v[0].textos == ajuste) << Diferencias(ajuste, v[0].textos);

    // The recompilation: laboratory views, main scripts, accounting, foreign keys.
    EXPECT_EQ(v[1].maximo, 8);
    // In each recompilation window the advances exceed the maximum by one: 9 over 8, 62 over 61, 6
    // over 5 and 2 over 1.
    EXPECT_EQ(v[1].avances, 9);
    EXPECT_EQ(v[1].textos, (QStringList{"Vista Clinica", "Vista Paciente", "Vista Doctor", "Vista Materiales",
                                        "Vista Productos", "Vista Escandallos", "Vista Albaranes Pendientes"}));
    EXPECT_EQ(v[2].maximo, 61);
    EXPECT_EQ(v[2].avances, 62);
    const QStringList scripts = {
        "Scripts Cuentas ", "Scripts Vista Cuentas", "Scripts Vista Clientes", "Scripts Vista Proveedores",
        "Scripts Vista Banco", "Scripts Vista Remuneraciones", "Scripts Vista Gasto Ingreso",
        "Scripts Representantes", "Scripts Formas Pago", "Scripts Stocks", "Scripts Articulos",
        "Scripts Escandallos", "Scripts Multi Almacen", "Scripts Multi Códigos", "Scripts Ubicaciones",
        "Scripts Gráficos", "Scripts Cabeceras Ventas", "Scripts Lineas Ventas", "Scripts Tickets",
        "Scripts Recibos Ventas", "Scripts Totales Ventas", "Scripts Cabeceras Ventas", "Scripts Lineas Compras",
        "Scripts Totales Compras", "Scripts Recibos Compras", "Scripts Precios Especiales",
        "Scripts Tarifas Familia", "Scripts ", "Scripts Precios Mensajeria", "Scripts Kilos Mensajeria",
        "Scripts Periódicos", "Scripts Traspases", "Scripts Regula Stocks", "Scripts Estadísticas",
        "Scripts ReCalculos", "Scripts Disenos Documentos", "Scripts Inventario",
        "Scripts Cabeceras Pedidos Ventas", "Scripts Lineas Pedidos Ventas", "Scripts Cabeceras Pedidos Compras",
        "Scripts Lineas Pedidos Compras", "Scripts Vehiculos", "Scripts Recuperador", "Scripts Varios",
        "Scripts Pedidos Bajo Minimos", "Scripts Autonomos", "Scripts Vista Articulos", "Scripts Vista Almacen",
        "Scripts Vista Tesoreria", "Scripts Vista Azulejo", "Scripts Vista Disco", "Scripts Vista Articulos",
        "Scripts Agenda", "Scripts Mensaje", "Scripts Caja", "Scripts Correo", "Scripts Produccion",
        "Scripts Calidad", "Scripts Caducidad", "Scripts Vista Agenda", "Scripts Información"};
    EXPECT_TRUE(v[2].textos == scripts) << Diferencias(scripts, v[2].textos);
    EXPECT_EQ(v[3].maximo, 5);
    EXPECT_EQ(v[3].avances, 6);
    EXPECT_EQ(v[3].textos, (QStringList{"Apuntes", "Extracto", "Amortizacion", "Tesoreria", "Accesos"}));
    EXPECT_EQ(v[4].maximo, 1);
    EXPECT_EQ(v[4].avances, 2);
    EXPECT_EQ(v[4].textos, QStringList{"Integridad Referencial"});
}

TEST(EmpresaAjuste, DevuelveLaColumnaYElIndiceQueFaltan) {
    Empresa e;
    // The row is inserted before the column is dropped, to show that the adjustment keeps existing
    // data.
    e.empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Barras ) values( 'A1', 'Tornillo', '84' )");
    // An older database: no server object of this program names the column it lacks yet. The
    // clean-up also takes the index away, which the adjustment must put back.
    esquema::EjecutaBorradoA(e.ctx, e.empresa.db());
    esquema::EjecutaBorradoB(e.ctx, e.empresa.db());
    e.empresa.ejecuta("alter table Articulos drop Proveedor2");
    // Disconnected so that the adjustment works alone on the file.
    e.empresa.db().disconnect();

    ASSERT_TRUE(esquema::AjustaVersionTablas(e.ctx, e.ruta())) << e.textosMensajes().join("\n").toStdString();
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from rdb$relation_fields"
                              " where rdb$relation_name = 'ARTICULOS' and rdb$field_name = 'PROVEEDOR2'"), "1");
    EXPECT_EQ(Valor(e.ruta(), "select rdb$relation_name from rdb$indices where rdb$index_name = 'XARTICULOSREFERENCIA'"),
              "ARTICULOS");
    const auto filas = Consulta(e.ruta(), "select CodigoArticulos, Denominacion, Barras, Proveedor2 from Articulos");
    ASSERT_EQ(filas.size(), 1u);
    // The restored Proveedor2 reads as empty for the existing row, while the other columns keep
    // their values.
    EXPECT_EQ(filas[0], (QStringList{"A1", "Tornillo", "84", ""}));
}

TEST(EmpresaAjuste, UnaBaseAnteriorRecibeLaTablaDeNumerosConSuClaveDeDosColumnas) {
    Empresa e;
    // Simulates a database from before the table existed.
    e.empresa.ejecuta("drop table NumerosCuentas");
    e.empresa.db().disconnect();
    const QString clave =
        "select trim( s.rdb$field_name ) from rdb$relation_constraints c"
        "  join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name"
        " where c.rdb$relation_name = 'NUMEROSCUENTAS' and c.rdb$constraint_type = 'PRIMARY KEY'"
        " order by s.rdb$field_position";
    // Made by the adjustment; the next one drops the key with the others and puts it back whole.
    for (int vez = 1; vez <= 2; ++vez) {
        ASSERT_TRUE(esquema::AjustaVersionTablas(e.ctx, e.ruta())) << e.textosMensajes().join("\n").toStdString();
        EXPECT_EQ(Consulta(e.ruta(), clave), (std::vector<QStringList>{{"CLASE"}, {"NUMERO"}})) << vez;
    }
    EXPECT_TRUE(e.textosMensajes().isEmpty()) << e.textosMensajes().join("\n").toStdString();
}

TEST(EmpresaRecompila, UnaSentenciaRechazadaParaLaRecompilacionYDejaLaVersion) {
    Empresa e;
    // Version 600, adjusted, so the failing recompilation has a stored version to leave alone.
    e.empresa.ejecuta("update Configuracion set ValorItem = '600' where CodigoItem = 'VERSION'");
    e.empresa.db().disconnect();
    ASSERT_TRUE(esquema::AjustaVersionTablas(e.ctx, e.ruta()));
    // A table of the procedure's name: the server refuses to create the procedure.
    e.empresa.ejecuta("create table PrNumeroAlmacenes( Nada integer )");
    e.empresa.db().disconnect();
    // Cleared so that only the recompilation's messages are counted.
    e.registros.mensajes().limpia();

    EXPECT_FALSE(esquema::RecompilaBaseDatos(e.ctx, e.ctx.DataFactu, e.ctx.ScriptFactu));
    const auto& m = e.registros.mensajes().mensajes;
    ASSERT_EQ(m.size(), 2u);
    // The script component shows the statement it gave up on, then the run names its step.
    EXPECT_TRUE(m[0].texto.startsWith("create or alter procedure PrNumeroAlmacenes")) << m[0].texto.toStdString();
    EXPECT_EQ(m[1].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(m[1].texto.contains("ScriptNumeroAlmacenes")) << m[1].texto.toStdString();
    ASSERT_TRUE(e.ctx.UltimoFallo);
    EXPECT_EQ(e.ctx.UltimoFallo->paso, "ScriptNumeroAlmacenes");
    EXPECT_TRUE(e.ctx.UltimoFallo->sentencia.contains("PrNumeroAlmacenes"));

    // Closed if still open, before Valor reads the file through its own attachment.
    if (e.ctx.DataFactu.connected()) e.ctx.DataFactu.disconnect();
    // The stored version is still 600 after the failed recompilation.
    EXPECT_EQ(Valor(e.ruta(), "select ValorItem from Configuracion where CodigoItem = 'VERSION'"), "600");
    // Nothing after the failed statement ran: the exceptions come later in the same step.
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from rdb$exceptions"), "0");
}

TEST(EmpresaCrea, UnaBaseQueYaRespondeSoloSeReconecta) {
    Empresa e;
    // The database already answers, so the call only reconnects: no messages and no progress
    // window.
    ASSERT_TRUE(esquema::CreaBaseDatosEmpresa(e.ctx, e.empresa.nombre()));
    EXPECT_TRUE(e.ctx.DataFactu.connected());
    EXPECT_TRUE(e.textosMensajes().isEmpty());
    EXPECT_TRUE(e.registros.progreso().ventanas.empty());
    // Closed before Valor opens the file itself.
    e.ctx.DataFactu.disconnect();
    EXPECT_EQ(Valor(e.ruta(), "select count(*) from Usuarios"), "1");
}

TEST(CreaBaseDatosEmpresa, ConElPeriodoEnBlancoNoHaceNada) {
    pruebas::Registros r;
    pruebas::CarpetaPrueba carpeta;
    esquema::ContextoEsquema ctx;
    pruebas::ApuntaA(ctx, carpeta.ruta(), "EMPRESA26.FDB");
    // A period of two spaces must stop the creation with "Periodo Erroneo ...", creating no file
    // and no connection.
    ctx.AnoCorto = "  ";
    EXPECT_FALSE(esquema::CreaBaseDatosEmpresa(ctx, "EMPRESA26.FDB"));
    EXPECT_EQ(r.mensajes().textos(), QStringList{"Periodo Erroneo ..."});
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero("EMPRESA26.FDB")));
    EXPECT_FALSE(ctx.DataFactu.connected());
}

TEST(CreaBaseDatosEmpresa, UnFalloNoDejaUnaBaseAMedias) {
    pruebas::Registros r;
    pruebas::CarpetaPrueba carpeta;
    QTemporaryDir sinDatos;
    // Points the initial data at an empty folder, so the creation fails at step "Tabla
    // MaestroCuentas".
    qputenv("DALMURO_DATOS_INICIALES", sinDatos.path().toLocal8Bit());
    esquema::ContextoEsquema ctx;
    pruebas::ApuntaA(ctx, carpeta.ruta(), "EMPRESA26.FDB");
    const bool hecho = esquema::CreaBaseDatosEmpresa(ctx, "EMPRESA26.FDB");
    // Unset straight after the call and before any assertion, so that an early return from the
    // test cannot leave it set for later tests.
    qunsetenv("DALMURO_DATOS_INICIALES");

    EXPECT_FALSE(hecho);
    const auto& m = r.mensajes().mensajes;
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(m.back().texto.startsWith("No puedo Crear Base Comunes ...")) << m.back().texto.toStdString();
    ASSERT_TRUE(ctx.UltimoFallo);
    EXPECT_EQ(ctx.UltimoFallo->paso, "Tabla MaestroCuentas");
    // The next probe must not find a half-made database and take it for a complete one.
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero("EMPRESA26.FDB")));
    // Neither the final name nor the provisional one may be left behind.
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero(esquema::NombreProvisional("EMPRESA26.FDB"))));
    // Exactly one progress window, and it is closed.
    ASSERT_EQ(r.progreso().ventanas.size(), 1u);
    EXPECT_FALSE(r.progreso().ventanas[0].abierta);
}

namespace {

// The child run of the test below: each progress text goes to the output as it is shown, so that
// the parent knows how far the creation has gone.
class ProgresoEnSalida : public esquema::Progreso {
public:
    void Abre(const QString&, int) override {}
    // stdout is flushed after each text, so the parent reads every step before it kills the
    // process.
    void PonTexto(const QString& texto) override {
        std::printf("paso: %s\n", qUtf8Printable(texto));
        std::fflush(stdout);
    }
    void Avanza() override {}
    void Cierra() override {}
};

// The environment variable that carries the folder to the child run and tells it to go ahead.
const char* kCarpetaHijo = "DALMURO_CREA_A_MEDIAS";

}  // namespace

// Only run by the next test, in a process that it kills half-way.
TEST(CreaBaseDatosEmpresa, DISABLED_CreacionQueSeMataAMedias) {
    const QString carpeta = qEnvironmentVariable(kCarpetaHijo);
    // Without the variable the test skips, so running disabled tests directly creates nothing.
    if (carpeta.isEmpty()) GTEST_SKIP();
    pruebas::Registros r;
    esquema::Progreso::instala(std::make_unique<ProgresoEnSalida>());
    esquema::ContextoEsquema ctx;
    pruebas::ApuntaA(ctx, carpeta, "EMPRESA26.FDB");
    // The result is not checked, because the process is killed before the call returns.
    esquema::CreaBaseDatosEmpresa(ctx, "EMPRESA26.FDB");
}

TEST(CreaBaseDatosEmpresa, UnaCreacionMuertaAMediasNoPasaPorEmpresaYSeRehace) {
    pruebas::Registros r;
    pruebas::CarpetaPrueba carpeta;
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(kCarpetaHijo, carpeta.ruta());
    hijo.setProcessEnvironment(entorno);
    // The child's errors go to this run's stderr, and only its stdout is read.
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Reruns this same test binary with only the disabled test, which is allowed to run.
    hijo.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests",
                "--gtest_filter=CreaBaseDatosEmpresa.DISABLED_CreacionQueSeMataAMedias"});
    // Killed while the server objects are compiled: every table is there and the file answers.
    QByteArray salida;
    // Reads until the "Scripts Cuentas" step is printed. Each wait allows up to 300000 ms (5
    // minutes) and fails showing the output gathered so far.
    while (!salida.contains("paso: Scripts Cuentas")) {
        ASSERT_TRUE(hijo.waitForReadyRead(300000)) << salida.toStdString();
        salida += hijo.readAllStandardOutput();
    }
    // Killed without warning, then waited for, so the file is left as the killed run left it.
    hijo.kill();
    ASSERT_TRUE(hijo.waitForFinished());

    // Half-made, but under a name no company listing takes.
    EXPECT_TRUE(QFileInfo::exists(carpeta.fichero(esquema::NombreProvisional("EMPRESA26.FDB"))));
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero("EMPRESA26.FDB")));
    esquema::ContextoEsquema ctx;
    pruebas::ApuntaA(ctx, carpeta.ruta(), "EMPRESA26.FDB");
    // The creation must succeed over the leftover provisional file.
    ASSERT_TRUE(esquema::CreaBaseDatosEmpresa(ctx, "EMPRESA26.FDB")) << r.mensajes().textos().join(" / ").toStdString();
    ctx.DataFactu.disconnect();
    const auto usuarios =
        Consulta(carpeta.fichero("EMPRESA26.FDB"), "select CodigoUsuarios, Denominacion, PalabraPaso from Usuarios");
    ASSERT_EQ(usuarios.size(), 1u);
    EXPECT_EQ(usuarios[0][0], "1");
    EXPECT_EQ(usuarios[0][1], "Administrador");
    EXPECT_TRUE(esquema::CompruebaPalabraPaso(pruebas::kPalabraPasoPrueba, usuarios[0][2]));
    // Nothing of the killed run is left beside the company.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files), QStringList{"EMPRESA26.FDB"});
}

TEST(CreaBaseDatosEmpresa, NoTocaLaQueOtroProgramaEstaCreando) {
    pruebas::Registros r;
    pruebas::CarpetaPrueba carpeta;
    const QString provisional = carpeta.fichero(esquema::NombreProvisional("EMPRESA26.FDB"));
    // This process holds the provisional file's lock, taken without waiting, like a program still
    // creating the company.
    QLockFile otro(provisional + ".lock");
    ASSERT_TRUE(otro.tryLock(0));
    {
        QFile f(provisional);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // "a medio hacer" is 13 bytes. The size check below shows that the file was not touched.
        f.write("a medio hacer");
    }
    esquema::ContextoEsquema ctx;
    pruebas::ApuntaA(ctx, carpeta.ruta(), "EMPRESA26.FDB");
    EXPECT_FALSE(esquema::CreaBaseDatosEmpresa(ctx, "EMPRESA26.FDB"));
    ASSERT_EQ(r.mensajes().mensajes.size(), 1u);
    EXPECT_TRUE(r.mensajes().textos()[0].startsWith("No puedo Crear Base Comunes ..."));
    // Exactly one message, which begins with the general failure text and names another program.
    EXPECT_TRUE(r.mensajes().textos()[0].contains("Otro programa")) << r.mensajes().textos()[0].toStdString();
    EXPECT_EQ(QFileInfo(provisional).size(), 13);
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero("EMPRESA26.FDB")));
}

TEST(CreaBaseDatosEmpresa, SinPalabraDePasoInicialNoEmpieza) {
    pruebas::Registros r;
    // Removes the initial password from the environment.
    qunsetenv("DALMURO_PALABRA_PASO_INICIAL");
    pruebas::CarpetaPrueba carpeta;
    // Points the defaults at a file that does not exist.
    qputenv("DALMURO_DEFAULTS", carpeta.fichero("no-existe.ini").toLocal8Bit());
    esquema::ContextoEsquema ctx;
    pruebas::ApuntaA(ctx, carpeta.ruta(), "EMPRESA26.FDB");
    EXPECT_FALSE(esquema::CreaBaseDatosEmpresa(ctx, "EMPRESA26.FDB"));
    // Unset before the assertions, so that a failing check cannot leave it for later tests.
    qunsetenv("DALMURO_DEFAULTS");
    // One message and no file: the creation stops before making anything.
    ASSERT_EQ(r.mensajes().mensajes.size(), 1u);
    EXPECT_TRUE(r.mensajes().textos()[0].startsWith("No puedo Crear Base Comunes ..."));
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero("EMPRESA26.FDB")));
}

TEST(CreaBaseDatosEmpresa, ElMnemonicoSoloAdmiteLetrasYNumeros) {
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {{"EMPRESA", true}, {"Emp26", true}, {"2026", true}, {"", false}, {"EMP 26", false},
                 {"../EMP", false}, {"EMP/26", false}, {"EMP'26", false}, {"EMP.FDB", false}, {"EMPAÑA", false}};
    // Only letters and digits are accepted. The empty text, spaces, path separators, quotes, dots
    // and a non-ASCII letter are all refused.
    for (const auto& c : casos) EXPECT_EQ(esquema::MnemonicoValido(QString::fromUtf8(c.texto)), c.valido) << c.texto;

    // The file name the new-company command makes from it, and names that reach outside the folder.
    EXPECT_TRUE(esquema::FicheroValido("EMPRESA26.FDB"));
    EXPECT_FALSE(esquema::FicheroValido("../EMPRESA26.FDB"));
    EXPECT_FALSE(esquema::FicheroValido("/tmp/EMPRESA26.FDB"));
    pruebas::Registros r;
    esquema::ContextoEsquema ctx;
    // The context points nowhere, yet the invalid name alone makes the call fail with exactly one
    // message.
    EXPECT_FALSE(esquema::CreaBaseDatosEmpresa(ctx, "../EMPRESA26.FDB"));
    EXPECT_EQ(r.mensajes().mensajes.size(), 1u);
}

TEST(CreaBaseDatosEmpresa, NombreCompletoConElPrefijoDelServidor) {
    esquema::ContextoEsquema ctx;
    const struct {
        const char* prefijo;
        const char* completo;
    } casos[] = {{"/srv/datos", "/srv/datos/E26.FDB"},
                 {"/srv/datos/", "/srv/datos/E26.FDB"},
                 {"localhost:C:\\Datos", "localhost:C:\\Datos\\E26.FDB"},
                 {"servidor:/var/lib/datos", "servidor:/var/lib/datos/E26.FDB"},
                 {"", "E26.FDB"}};
    for (const auto& c : casos) {
        ctx.ServidorInterBase = c.prefijo;
        // The prefix and file are joined with one separator: a trailing slash is not doubled, a
        // backslash prefix gets a backslash, and an empty prefix leaves the bare name.
        EXPECT_EQ(ctx.NombreCompleto("E26.FDB"), c.completo) << c.prefijo;
    }
}

TEST(AjustaVersionTablas, LosPasosCubrenCadaTablaDeclaradaUnaVez) {
    const auto& pasos = esquema::PasosTablas();
    // 98 steps, each naming a declared table with the same conjunto.
    ASSERT_EQ(pasos.size(), 98u);
    QSet<QString> vistas;
    for (const esquema::PasoTabla& p : pasos) {
        const catalogo::DeclaracionTabla* d = catalogo::Busca(p.tabla);
        ASSERT_NE(d, nullptr) << p.tabla;
        EXPECT_STREQ(d->conjunto, p.conjunto) << p.tabla;
        vistas.insert(QString(p.tabla).toUpper());
    }
    // The set also has 98 entries, so no table is named by two steps.
    EXPECT_EQ(vistas.size(), 98);
}
