// The article card's saves, the full card's and the touch page's: checks in the card's order, then
// the row written in one transaction under the article code, with the write policy's retries when
// another workstation holds it.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/REMail.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasArticulos.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The code is both read from and written back to this field, each time cut to 20 characters, so
// the value that is checked is the value that gets stored.
const QString kCodigo = QStringLiteral("CodigoArticulos");

// A warning only informs and lets the save go on. Error is what every refusal uses, so the card
// has been told before the result returns.
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// The code was taken by another save between the check and the insert.
struct CodigoTomado {};

// Stored columns of Articulos by upper-case name; a name enters the statement's text only when
// it is one of these.
QHash<QString, QString> ColumnasTabla(fb::Attachment& db, fb::Transaction& tr) {
    // The catalogue is read inside the write's own transaction, and computed columns are left out
    // because they cannot be assigned. Catalogue names arrive blank-padded, so they are trimmed
    // and upper-cased to match the dataset's field names as Escribe prepares them.
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("select rf.rdb$field_name from rdb$relation_fields rf"),
                         QStringLiteral("  join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"),
                         QStringLiteral(" where rf.rdb$relation_name = 'ARTICULOS'"),
                         QStringLiteral("   and f.rdb$computed_blr is null")});
    // Only plain identifiers are kept: an upper-case letter, then letters, digits, '_' or '$'. Any
    // other name never reaches the built insert or update text.
    static const QRegularExpression nombre(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    QHash<QString, QString> columnas;
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString c = s.field(0).asString().trimmed().toUpper();
        if (nombre.match(c).hasMatch()) columnas.insert(c, c);
    }
    s.close();
    return columnas;
}

// This runs in the caller's transaction, so it sees what that write sees. It gives an insert a
// clean "code taken" before the statement is even built.
bool Existe(fb::Attachment& db, fb::Transaction& tr, const QString& codigo) {
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("Select CodigoArticulos from Articulos"),
                         QStringLiteral("Where CodigoArticulos = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setString(codigo);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    return hay;
}

// A field the dataset was not opened with is skipped without error, so one copy serves every
// column set the card opens.
void Pon(TIBDataGet& ds, const QString& campo, const QString& valor) {
    if (ds.findField(campo)) ds.fieldByName(campo).setString(valor);
}

// An absent field reads as an empty text, so the checks treat it like a blank field; for example,
// a missing Proveedor1 is later set to "1".
QString Texto(const TIBDataGet& ds, const QString& campo) {
    const fb::Field* f = ds.findField(campo);
    return f ? f->asString() : QString();
}

}  // namespace

// This copies into the row what the card holds outside its bound editors. FechaAlta is filled only
// while blank, so an edit keeps the original date. TipoPro is written only when a kind was chosen,
// or when the mould option, a Producto other than "Si", no chosen kind and a list offering
// "Material" together make "Material" the default. Otherwise the stored kind is left alone.
void ReglasArticulos::CopiaSelectores(const SeleccionArticulo& s) {
    const TRegistroAp& ap = ap_;
    if (Texto(articulos_, QStringLiteral("FechaAlta")).trimmed().isEmpty())
        Pon(articulos_, QStringLiteral("FechaAlta"), ap.FechaTrabajo);
    Pon(articulos_, QStringLiteral("Iva"), s.Iva);
    Pon(articulos_, QStringLiteral("Obsoleto"), s.Obsoleto);
    Pon(articulos_, QStringLiteral("Visible"), s.Visible);
    Pon(articulos_, QStringLiteral("Stock"), s.Stock);
    Pon(articulos_, QStringLiteral("StockPiezas"), s.StockPiezas);
    Pon(articulos_, QStringLiteral("TarifaActiva"), s.TarifaActiva);
    Pon(articulos_, QStringLiteral("Promocion"), s.Promocion);
    Pon(articulos_, QStringLiteral("Producto"), s.Producto);
    // TipoIva is worked out from the five rates of the working record. With Iva1..Iva5 = 21, 10,
    // 4, 0, 0, a selected "21" gives "1" and a selected "0" gives "5", the highest matching class.
    // A rate that matches no class keeps the row's current TipoIva.
    Pon(articulos_, QStringLiteral("TipoIva"),
        TipoIva(s.Iva, {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5}, Texto(articulos_, QStringLiteral("TipoIva"))));
    if (OpModulos().MoldesCeramicosPR == QLatin1String("Si") && s.Producto != QLatin1String("Si") &&
        s.TipoPro.isEmpty() && s.TieneMaterial)
        Pon(articulos_, QStringLiteral("TipoPro"), QStringLiteral("Material"));
    else if (!s.TipoPro.isEmpty())
        Pon(articulos_, QStringLiteral("TipoPro"), s.TipoPro);
}

// This records the field the card should focus and tells the error. Every check refusal passes
// through here except the supplier offer and the "$" line limit; that limit returns Parado with
// the focus left at Ninguno.
ReglasArticulos::Resultado ReglasArticulos::Para(Foco foco, const QString& texto) {
    rechazo_ = foco;
    Error(texto);
    return Resultado::Parado;
}

// A one-row read of VProveedores. Exceptions are not caught here; inside Graba they reach its
// catch and become FalloBaseDatos.
bool ReglasArticulos::HayProveedores() const {
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement c(&dm_.DataFactu, &guard.transaction());
    c.setSql(QStringList{QStringLiteral("select first 1 Codigo from VProveedores")});
    c.execQuery();
    return !c.eof();
}

// Both flags are reset first, so Rechazo and BuscaProveedor describe only this call. An inactive
// dataset, or one only browsing, has nothing pending and returns SinFila without any message.
ReglasArticulos::Resultado ReglasArticulos::Graba(const SeleccionArticulo& s) {
    rechazo_ = Foco::Ninguno;
    buscaProveedor_ = false;
    const fb::DataSetState estado = articulos_.state();
    if (!articulos_.active() || estado == fb::DataSetState::Browse) return Resultado::SinFila;
    const bool alta = estado == fb::DataSetState::Insert;

    QString codigo;
    try {
        // What the bound editors hold and have not handed over yet.
        emit articulos_.updatingRecord();
        // An unusual rate is only a warning, and the checks go on.
        if (IvaNoHabitual(s.Iva)) Aviso(QStringLiteral("Articulo con IVA NO HABITUAL ..."));

        codigo = Texto(articulos_, kCodigo).left(20);
        // The code "$" can be stored only while Escandallos holds at most 10 lines whose Articulo
        // is "$": 10 lines pass, 11 stop the save. The count runs in its own short transaction,
        // before any field is touched.
        if (codigo == QLatin1String("$")) {
            fb::TransactionGuard guard(dm_.DataFactu);
            fb::Statement c(&dm_.DataFactu, &guard.transaction());
            c.setSql(QStringList{QStringLiteral("select count( Articulo ) from Escandallos"),
                                 QStringLiteral(" where Articulo = '$' ")});
            c.execQuery();
            const qint64 lineas = c.eof() ? 0 : c.field(0).asInt64();
            c.close();
            if (lineas > 10) {
                Aviso(QStringLiteral("Operación NO PERMITIDA ..."));
                return Resultado::Parado;
            }
        }
        // A blank supplier is set to "1" before the supplier check, so a blank field is checked as
        // supplier 1.
        if (Texto(articulos_, QStringLiteral("Proveedor1")).trimmed().isEmpty())
            Pon(articulos_, QStringLiteral("Proveedor1"), QStringLiteral("1"));
        // Both account refusals point the focus at Denominacion, not at the account fields.
        if (DMConta().SacaNombreCuenta(Texto(articulos_, QStringLiteral("Ventas"))).isEmpty())
            return Para(Foco::Denominacion, QStringLiteral("Cuenta de Ventas InCorrecta ..."));
        if (DMConta().SacaNombreCuenta(Texto(articulos_, QStringLiteral("Compras"))).isEmpty())
            return Para(Foco::Denominacion, QStringLiteral("Cuenta de Compras InCorrecta ..."));
        // When the supplier is unknown, what happens depends on whether any supplier exists. If
        // some do, the refusal is plain. If none does, the user's Yes sets BuscaProveedor, which
        // the card reads after the Parado result.
        if (!dm_.ExisteProveedor(TIBFunciones::TextoToEntero(Texto(articulos_, QStringLiteral("Proveedor1"))))) {
            if (HayProveedores()) return Para(Foco::Proveedor1, QStringLiteral("Código Proveedor1 InCorrecto ..."));
            // A new company has no supplier yet: the refusal says what is missing and offers it.
            rechazo_ = Foco::Proveedor1;
            buscaProveedor_ =
                core::mensaje(core::TipoMensaje::Confirmacion,
                              QStringLiteral("Código Proveedor1 InCorrecto ...\n\n"
                                             "Todo artículo necesita un proveedor y todavía no hay ninguno.\n"
                                             "¿Desea buscarlo o darlo de alta ahora ...?"),
                              core::Botones::SiNo) == core::Respuesta::Si;
            return Resultado::Parado;
        }
        if (Texto(articulos_, QStringLiteral("Denominacion")).isEmpty())
            return Para(Foco::Denominacion, QStringLiteral("Denominación Articulo InCorrecto ..."));
        if (codigo.trimmed().isEmpty()) return Para(Foco::Codigo, QStringLiteral("Código Articulo InCorrecto ..."));
        const QString formato = Texto(articulos_, QStringLiteral("Formato"));
        const QString color = Texto(articulos_, QStringLiteral("Color"));
        const QString calidad = Texto(articulos_, QStringLiteral("Calidad"));
        // The combination check runs only when at least one of format, colour and quality is
        // filled. A match with another article of the same root refuses the save with the focus on
        // Combinacion.
        if ((!formato.isEmpty() || !color.isEmpty() || !calidad.isEmpty()) &&
            ExisteCombinacion(codigo, formato, color, calidad))
            return Para(Foco::Combinacion, QStringLiteral("Código Articulo InCorrecto ..."));

        // Fields are written only after every check has passed, so a refusal leaves the row
        // exactly as it was typed. TipoFichero 64 or 65 then overrides the Producto that
        // CopiaSelectores has just written. Periodo is set only on insert, so an edit keeps the
        // article's period.
        CopiaSelectores(s);
        Pon(articulos_, kCodigo, codigo);
        Pon(articulos_, QStringLiteral("UPStamp"), TIBFunciones::FechaCorta(core::Reloj::hoy()));
        Pon(articulos_, QStringLiteral("UPUsuario"), QString::number(ap_.CodigoUsuario));
        if (s.TipoFichero == 64) Pon(articulos_, QStringLiteral("Producto"), QStringLiteral("Pa"));
        if (s.TipoFichero == 65) Pon(articulos_, QStringLiteral("Producto"), QStringLiteral("Ep"));
        if (alta) Pon(articulos_, QStringLiteral("Periodo"), ap_.Periodo);
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Comprobando el artículo:" << e.what();
        // Any exception raised by the checks ends here, including a failed supplier read, and
        // nothing has been written yet.
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }

    // Escribe has already told any failure, so its result is passed through as it is.
    const Resultado r = Escribe(alta, codigo);
    if (r != Resultado::Grabado) return r;

    // CodigoBusqueda is set only once the row is committed.
    dm_.CodigoBusqueda = codigo;
    try {
        articulos_.Cancela();  // stored already: the pending row must not be posted again
    } catch (const std::exception& e) {
        // The article is stored; a row that cannot be cancelled only stays on screen.
        qCWarning(lcMaestros) << "Cerrando la fila del artículo" << codigo << ":" << e.what();
    }
    // The memo texts are saved after the row's transaction and outside it; a text that fails is
    // only logged.
    GrabaTextos(codigo, s);
    // The mould code is added only under the mould option and for openers 76 and 29. A failure is
    // told, but the result stays Grabado.
    if (OpModulos().MoldesCeramicosPR == QLatin1String("Si") && (s.TipoFichero == 76 || s.TipoFichero == 29)) {
        try {
            DMProdu().AltaCodigoMolde(codigo);
        } catch (const std::exception& e) {
            // The article is stored: the mould code is told as missing, and can be added again.
            qCWarning(lcMaestros) << "Molde del artículo" << codigo << ":" << e.what();
            Error(core::TextoExcepcion(e));
        }
    }
    // Synchronisation runs last and only after a committed row, so it never records an article
    // that was not stored.
    Sincroniza(codigo, alta);
    return Resultado::Grabado;
}

// The field values are taken once, before the transaction. The write policy may run the lambda
// again after a lock clash, and each run rebuilds the column list and the statement from that same
// snapshot.
ReglasArticulos::Resultado ReglasArticulos::Escribe(
    bool alta, const QString& codigo, const std::function<void(fb::Attachment&, fb::Transaction&)>& despues) {
    try {
        // The row as it stands; the statement is built from the table's own column names.
        std::vector<std::pair<QString, fb::Value>> fila;
        for (int i = 0; i < articulos_.fieldCount(); ++i) {
            const fb::Field& f = articulos_.field(i);
            if (!f.isCalculated()) fila.emplace_back(f.name().trimmed().toUpper(), f.value());
        }
        const fb::Field& campoCodigo = articulos_.fieldByName(kCodigo);
        // For an edit, the WHERE clause uses the code's old value, so a changed code renames the
        // row: old "A1" typed as "A2" updates the row whose code is 'A1' and sets it to "A2". An
        // insert, or a null old value, uses the new code.
        const QString original = alta || campoCodigo.oldValue().isNull() ? codigo : campoCodigo.oldValue().asString();

        fb::Attachment& db = *articulos_.database();
        fb::runWrite(db, [&](fb::Transaction& tr) {
            const QHash<QString, QString> tabla = ColumnasTabla(db, tr);
            QStringList nombres, marcas, asignaciones;
            std::vector<std::pair<QString, fb::Value>> escritas;
            for (const auto& [nombre, valor] : fila) {
                if (!tabla.contains(nombre)) continue;  // a column of a joined or computed read
                nombres << nombre;
                marcas << QLatin1Char(':') + nombre;
                asignaciones << nombre + QStringLiteral(" = :") + nombre;
                escritas.emplace_back(nombre, valor);
            }
            fb::Statement w(&db, &tr);
            // The Existe check catches a code that is already committed. A save from another
            // workstation that commits between that check and this insert still surfaces as a
            // constraint violation, which is mapped to the same CodigoTomado.
            if (alta) {
                if (Existe(db, tr, codigo)) throw CodigoTomado{};
                w.setSql(QStringLiteral("insert into Articulos( ") + nombres.join(QStringLiteral(", ")) +
                         QStringLiteral(" ) values( ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" )"));
            } else {
                w.setSql(QStringLiteral("update Articulos set ") + asignaciones.join(QStringLiteral(", ")) +
                         QStringLiteral(" where CodigoArticulos = :InCodigoOriginal"));
                w.param(QStringLiteral("InCodigoOriginal")).setString(original);
            }
            // The parameters carry the column names themselves, so each marker built above
            // receives its own field's value.
            for (const auto& [nombre, valor] : escritas) w.param(nombre).setValue(valor);
            try {
                w.execQuery();
            } catch (const fb::Error& e) {
                // Another workstation stored the same code and committed first.
                if (alta && e.isConstraintViolation()) throw CodigoTomado{};
                throw;
            }
            w.close();
            // despues runs in the same transaction after the row, so its writes are committed or
            // dropped together with the article.
            if (despues) despues(db, tr);
        });
    } catch (const CodigoTomado&) {
        qCInfo(lcMaestros, "Código de artículo ocupado al grabar");
        // The focus goes to the code so the user can type another one; the row keeps everything
        // else that was typed.
        rechazo_ = Foco::Codigo;
        Error(QStringLiteral("Código Articulo Ya Existe ..."));
        return Resultado::CodigoOcupado;
    } catch (const fb::Error& e) {
        // Nothing stored: the row stays as typed for another try.
        qCWarning(lcMaestros) << "Grabando el artículo:" << e.message();
        Error(e.message());
        return Resultado::FalloBaseDatos;
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Grabando el artículo:" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }
    return Resultado::Grabado;
}

namespace {

// The period's initial figures, as doubles: a single-precision pass would round 1234567.89.
void GrabaIniciales(fb::Attachment& db, fb::Transaction& tr, const QString& codigo, const QString& periodo,
                    double unidades, double precio) {
    fb::Statement s(&db, &tr);
    // This updates the Stocks row for this code and period only. When no such row exists the
    // update affects nothing and raises no error.
    s.setSql(QStringList{QStringLiteral("update Stocks"), QStringLiteral("set UnidadesI = :InUnidadesI,"),
                         QStringLiteral("    PrecioI = :InPrecioI"), QStringLiteral("where CodigoStocks = :InCodigoStocks"),
                         QStringLiteral("  and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InUnidadesI")).setDouble(unidades);
    s.param(QStringLiteral("InPrecioI")).setDouble(precio);
    s.param(QStringLiteral("InCodigoStocks")).setString(codigo);
    s.param(QStringLiteral("InPeriodo")).setString(periodo);
    s.execQuery();
    s.close();
}

// The touch picture in place of the article's earlier one.
void GrabaFoto(fb::Attachment& db, fb::Transaction& tr, const QString& codigo, const QByteArray& foto, qint32 usuario) {
    // Any earlier FotoArtic rows for this code are deleted, and one new row is inserted in the
    // same transaction. The rows are keyed by the article code stored in Descripcion, with a fixed
    // file name and the date as dd/MM/yy text.
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("delete from Graficos"), QStringLiteral("where TipoGrafico = :InTipo"),
                         QStringLiteral("  and Descripcion = :InDescripcion")});
    s.param(QStringLiteral("InTipo")).setString(QStringLiteral("FotoArtic"));
    s.param(QStringLiteral("InDescripcion")).setString(codigo);
    s.execQuery();
    s.close();
    s.setSql(QStringList{
        QStringLiteral(
            "Insert into Graficos( Primario, TipoGrafico, Descripcion, Grafico, NombreFichero, Usuario, Fecha )"),
        QStringLiteral("            values( Gen_Id( GeGraficos, 1 ), :InTipoGrafico, "),
        QStringLiteral("                    :InDescripcion, :InGrafico, :InNombreFichero, :InUsuario, :InFecha )")});
    s.param(QStringLiteral("InTipoGrafico")).setString(QStringLiteral("FotoArtic"));
    s.param(QStringLiteral("InDescripcion")).setString(codigo);
    s.param(QStringLiteral("InGrafico")).setBytes(foto);
    s.param(QStringLiteral("InNombreFichero")).setString(QStringLiteral("Temporal.jpg"));
    s.param(QStringLiteral("InUsuario")).setInteger(usuario);
    s.param(QStringLiteral("InFecha")).setString(core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy")));
    s.execQuery();
    s.close();
}

// A combined article carries one wildcard line for free texts.
void LineaComodin(fb::Attachment& db, fb::Transaction& tr, const QString& codigo) {
    // The check comes first so that saving the same combined article again adds no second line.
    // The line inserted is Articulo "$", one unit, Facturable and Visible "Si", with the
    // denomination "Textos".
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("select * from Escandallos"), QStringLiteral(" where Articulo = :InArticulo"),
                         QStringLiteral("   and Producto = :InProducto")});
    s.param(QStringLiteral("InArticulo")).setString(QStringLiteral("$"));
    s.param(QStringLiteral("InProducto")).setString(codigo);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    if (hay) return;
    s.setSql(QStringList{
        QStringLiteral("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades, Facturable, "
                       "Visible )"),
        QStringLiteral("                 values( Gen_Id( GeEscandallos, 1 ), :InProducto, :InArticulo, "
                       ":InDenominacion, 1, 'Si', 'Si' )")});
    s.param(QStringLiteral("InProducto")).setString(codigo);
    s.param(QStringLiteral("InArticulo")).setString(QStringLiteral("$"));
    s.param(QStringLiteral("InDenominacion")).setString(QStringLiteral("Textos"));
    s.execQuery();
    s.close();
}

}  // namespace

// This follows the same pattern as Graba with a shorter set of checks: accounts, code, then
// denomination, and no check on supplier or combination. Stock, tariff, promotion and the default
// accounts are fixed by this page and are not taken from the user's selection.
ReglasArticulos::Resultado ReglasArticulos::GrabaTactil(const SeleccionTactil& t) {
    rechazo_ = Foco::Ninguno;
    const fb::DataSetState estado = articulos_.state();
    if (!articulos_.active() || estado == fb::DataSetState::Browse) return Resultado::SinFila;
    const bool alta = estado == fb::DataSetState::Insert;
    const TRegistroAp& ap = ap_;

    QString codigo;
    try {
        emit articulos_.updatingRecord();
        if (DMConta().SacaNombreCuenta(Texto(articulos_, QStringLiteral("Ventas"))).isEmpty())
            return Para(Foco::Denominacion, QStringLiteral("Cuenta de Ventas InCorrecta ..."));
        if (DMConta().SacaNombreCuenta(Texto(articulos_, QStringLiteral("Compras"))).isEmpty())
            return Para(Foco::Denominacion, QStringLiteral("Cuenta de Compras InCorrecta ..."));
        codigo = Texto(articulos_, kCodigo).left(20);
        if (codigo.trimmed().isEmpty()) return Para(Foco::Codigo, QStringLiteral("Código Articulo InCorrecto ..."));
        if (Texto(articulos_, QStringLiteral("Denominacion")).isEmpty())
            return Para(Foco::Denominacion, QStringLiteral("Denominación Articulo InCorrecto ..."));

        if (Texto(articulos_, QStringLiteral("FechaAlta")).trimmed().isEmpty())
            Pon(articulos_, QStringLiteral("FechaAlta"), ap.FechaTrabajo);
        Pon(articulos_, QStringLiteral("Iva"), t.Iva);
        Pon(articulos_, QStringLiteral("TipoIva"),
            TipoIva(t.Iva, {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5}, Texto(articulos_, QStringLiteral("TipoIva"))));
        Pon(articulos_, QStringLiteral("Obsoleto"), t.Obsoleto);
        Pon(articulos_, QStringLiteral("Visible"), t.Visible);
        Pon(articulos_, QStringLiteral("Stock"), QStringLiteral("Si"));
        Pon(articulos_, QStringLiteral("TarifaActiva"), QStringLiteral("1"));
        Pon(articulos_, QStringLiteral("Promocion"), QString());
        Pon(articulos_, QStringLiteral("Compras"), ap.ComprasDefecto);
        Pon(articulos_, QStringLiteral("Ventas"), ap.VentasDefecto);
        Pon(articulos_, kCodigo, codigo);
        Pon(articulos_, QStringLiteral("UPStamp"), TIBFunciones::FechaCorta(core::Reloj::hoy()));
        Pon(articulos_, QStringLiteral("UPUsuario"), QString::number(ap.CodigoUsuario));
        if (ap.Peluqueria == QLatin1String("Si")) Pon(articulos_, QStringLiteral("Caduca"), QStringLiteral("Si"));
        if (alta) Pon(articulos_, QStringLiteral("Periodo"), ap.Periodo);
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Comprobando el artículo táctil:" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }

    // Whether the article is combined is decided before the write, so every retry of the lambda
    // adds the wildcard line in the same way.
    const bool combinado = OpVentas().PantallaTactilCV == QLatin1String("Si") && t.Producto == QLatin1String("Si");
    const Resultado r = Escribe(alta, codigo, [&](fb::Attachment& db, fb::Transaction& tr) {
        // The period's initial figures are written on every save, even when they are 0 because
        // their fields were empty. The picture is replaced only when one was given.
        GrabaIniciales(db, tr, codigo, ap_.Periodo, t.UnidadesI, t.PrecioI);
        if (!t.Foto.isEmpty()) GrabaFoto(db, tr, codigo, t.Foto, ap_.CodigoUsuario);
        if (combinado) LineaComodin(db, tr, codigo);
    });
    if (r != Resultado::Grabado) return r;

    dm_.CodigoBusqueda = codigo;
    // The list again, from the saved article on.
    try {
        // The dataset is reopened from the saved code onwards in code order, so the saved article
        // is the first row of the new list.
        articulos_.Cancela();
        articulos_.close();
        articulos_.selectSql = QStringList{QStringLiteral("Select * From Articulos"),
                                           QStringLiteral("where Denominacion is not null"),
                                           QStringLiteral("  and CodigoArticulos >= :InCodigoArticulos"),
                                           QStringLiteral("Order By CodigoArticulos")};
        articulos_.param(QStringLiteral("InCodigoArticulos")).setString(codigo);
        articulos_.AbrePaginado();
        articulos_.GuardaTope();
        core::IncluyeAnteriores(articulos_);
    } catch (const std::exception& e) {
        // Saved all the same: only the list could not follow.
        qCWarning(lcMaestros) << "Releyendo los artículos desde" << codigo << ":" << e.what();
        Error(core::TextoExcepcion(e));
    }
    return Resultado::Grabado;
}

// Each non-empty memo is written to the same temporary file, one line at a time with CRLF, and
// handed to GrabaGrafico under its kind and the code. Truncating the file on each open keeps one
// memo's lines out of the next. A memo that fails to write or save is only logged.
void ReglasArticulos::GrabaTextos(const QString& codigo, const SeleccionArticulo& s) const {
    const std::pair<const char*, const QStringList*> textos[] = {{"Partidas", &s.Partidas},
                                                                 {"PartidasIn", &s.PartidasIn},
                                                                 {"PartidasFr", &s.PartidasFr}};
    const QString fichero = FuncionesFicheros::TemporalDalmuro() + QStringLiteral("Dalmuro.Art");
    for (const auto& [tipo, lineas] : textos) {
        // An empty memo leaves the stored text as it was.
        if (lineas->isEmpty()) continue;
        QFile f(fichero);
        bool escrito = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (escrito) {
            QTextStream out(&f);
            for (const QString& l : *lineas) out << l << "\r\n";
            out.flush();
            escrito = out.status() == QTextStream::Ok;
            f.close();
        }
        if (!escrito || !DMProcesos().GrabaGrafico(QLatin1String(tipo), codigo, true, fichero))
            qCWarning(lcMaestros) << "Texto" << tipo << "del artículo" << codigo << "sin grabar";
    }
}

// This only applies with Sincronizar "Si". A user warehouse of 1 or lower sends from 1 to 2, and
// any higher warehouse, for example "3", sends from 2 to 1. An insert is recorded as "I" and an
// edit as "E".
void ReglasArticulos::Sincroniza(const QString& codigo, bool alta) const {
    if (ap_.Sincronizar != QLatin1String("Si")) return;
    TSincroniza d;
    const qint32 almacen = TIBFunciones::TextoToEntero(ap_.AlmacenUsuario);
    d.Origen = almacen <= 1 ? 1 : 2;
    d.Destino = almacen <= 1 ? 2 : 1;
    d.Operacion = alta ? QStringLiteral("I") : QStringLiteral("E");
    d.Tabla = QStringLiteral("Articulos");
    d.Codigo = codigo;
    try {
        DMProcesos().GrabaSincroniza(d);
    } catch (const std::exception& e) {
        // The article is stored: the missing synchronisation record is told, not hidden.
        qCWarning(lcMaestros) << "Sincronización del artículo" << codigo << ":" << e.what();
        Error(core::TextoExcepcion(e));
    }
}
