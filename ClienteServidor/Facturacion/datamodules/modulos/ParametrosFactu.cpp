// Company parameters: the items of "Configuracion" loaded into TAp once per connection, the VAT
// rates, and the logged user's warehouse and till.
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Company items are kept under the database administrator.
const QString kUsuarioEmpresa = QStringLiteral("SYSDBA");

}  // namespace

// Keeps references only: the connection, the dataset set and the application object must outlive
// this object.
ParametrosFactu::ParametrosFactu(ConexionFactu& Conexion, ConjuntosFactu& Conjuntos, ModulosDatos& Aplicacion)
    : conexion_(Conexion), conjuntos_(Conjuntos), aplicacion_(Aplicacion) {}

TIBAplicacion& ParametrosFactu::LectorParametros() {
    // The reader is made on first use and bound to FConfiguracion; later calls return the same
    // reader, with whatever Usuario and CodigoItem the last caller left in it.
    if (!Aplicacion) Aplicacion = std::make_unique<TIBAplicacion>(conjuntos_.FConfiguracion);
    return *Aplicacion;
}

void ParametrosFactu::CargaParametrosEmpresa() {
    TIBAplicacion& lector = LectorParametros();
    TRegistroAp& ap = TAp();
    // Every read goes through the one shared reader: it sets the item code and reads under the
    // user currently set on the reader, so the user switches below decide whose items are read.
    const auto lee = [&lector](const char* item) {
        lector.CodigoItem = QString::fromLatin1(item);
        return lector.LeeValor();
    };
    const auto entero = [&lee](const char* item) { return TIBFunciones::TextoToEntero(lee(item)); };
    const auto real = [&lee](const char* item) { return TIBFunciones::TextoToReal(lee(item)); };
    // The integer is cut to 16 bits: 70000 gives 4464 and -1 gives 65535.
    const auto corto = [&entero](const char* item) { return static_cast<quint16>(entero(item)); };

    // The one workstation item lives under the session's user name.
    lector.Usuario = TIBFunciones::UsuarioWindows();
    // Read under the session user set just above and stored upper-cased, so "si" arrives as "SI".
    ap.EntradaPuesto = lee("Entrada").toUpper();

    // Back to the company user: every item read below depends on this switch, and reading Entrada
    // first keeps the session user away from the company items.
    lector.Usuario = kUsuarioEmpresa;
    ap.NombreEmpresa = lee("NombreEmpresa");
    ap.NifEmpresa = lee("NifEmpresa");
    ap.PostalEmpresa = lee("PostalEmpresa");
    ap.DireccionEmpresa = lee("DireccionEmpresa");
    ap.PoblacionEmpresa = lee("PoblacionEmpresa");
    ap.ProvinciaEmpresa = lee("ProvinciaEmpresa");
    ap.CodigoIneEmpresa = lee("CodigoIneEmpresa");
    ap.NumeroAlmacenes = corto("NumeroAlmacenes");
    ap.EMailEmpresa = lee("EMailEmpresa");
    ap.DOMINIOEMPRESA = lee("DOMINIOEMPRESA");
    ap.POP3EMPRESA = lee("POP3EMPRESA");
    ap.SMTPEMPRESA = lee("SMTPEMPRESA");
    ap.AUTENTIFICACIONSERVIDOR = lee("AUTENTIFICACIONSERVIDOR");
    ap.PUERTOPOP3 = lee("PUERTOPOP3");
    ap.PUERTOSMTP = lee("PUERTOSMTP");
    ap.CODIGOTRIBUTARIA = lee("CODIGOTRIBUTARIA");
    ap.Nemotecnico = lee("Nemotecnico").toUpper();
    ap.DescuentoCV = lee("DescuentoCV").toUpper();
    // CargaTiposIva sets SYSDBA itself and puts back the user it found, so the reads after it
    // still run as SYSDBA.
    CargaTiposIva();

    ap.PerdidasGanancias = lee("PerdidasGanancias");
    ap.Soportado = lee("Soportado");
    ap.Repercutido = lee("Repercutido");
    ap.RepercutidoIntra = lee("RepercutidoIntra");
    ap.SoportadoIntra = lee("SoportadoIntra");
    ap.SoportadoImportaciones = lee("SoportadoImportaciones");
    ap.SoportadoInversiones = lee("SoportadoInversiones");
    // The configuration form keeps these two without the plural; older companies may have them
    // with it.
    const auto leeUnoUOtro = [&lee](const char* item, const char* antiguo) {
        const QString v = lee(item);
        // A value of only spaces counts as missing: a blank "SoportadoImportacionInversion" falls
        // back to "SoportadoImportacionInversiones", whose value is taken as it is, empty or not.
        return v.trimmed().isEmpty() ? lee(antiguo) : v;
    };
    ap.SoportadoIntracomunitarioInversiones =
        leeUnoUOtro("SoportadoIntracomunitarioInversion", "SoportadoIntracomunitarioInversiones");
    ap.SoportadoImportacionInversiones = leeUnoUOtro("SoportadoImportacionInversion", "SoportadoImportacionInversiones");
    ap.SoportadoAgricultura = lee("SoportadoAgricultura");
    ap.CompensacionRegimenAgrario = lee("CompensacionRegimenAgrario");
    ap.TipoIvaCompensacionRegimenAgrario = lee("TipoIvaCompensacionRegimenAgrario");
    ap.Recargo = lee("Recargo");

    // These codes are not cut to 16 bits like the items read through corto.
    ap.FacturaEmitida = entero("FacturaEmitida");
    ap.AbonoEmitido = entero("AbonoEmitido");
    ap.FacturaRecibida = entero("FacturaRecibida");
    ap.AbonoRecibido = entero("AbonoRecibido");
    ap.Cobros = entero("Cobros");
    ap.Pagos = entero("Pagos");
    ap.ConceptoApertura = entero("ConceptoApertura");
    ap.ConceptoCierre = entero("ConceptoCierre");
    ap.ConceptoImPagado = entero("ConceptoImPagado");
    ap.ConceptoVarios = entero("ConceptoVarios");

    ap.ComprasDefecto = lee("ComprasDefecto");
    ap.VentasDefecto = lee("VentasDefecto");
    ap.IvaDefecto = corto("IvaDefecto");
    ap.Comodin = lee("Comodin");
    // Only a truly empty value gets the "*" wildcard; a value of spaces is stored as read.
    if (ap.Comodin.texto().isEmpty()) ap.Comodin = QStringLiteral("*");
    ap.IPC = real("IPC");

    ap.ConfirmaContrapartida = lee("ConfirmaContrapartida");
    ap.DocumentoContable = lee("DocumentoContable");
    ap.RecargoEquivalencia = lee("RecargoEquivalencia");
    // CargaFormatosCampos, called at the end, reads this item back from TAp to pick the picture of
    // treasury invoice numbers, so it must be set before that call.
    ap.FacturaAutomaticaApuntes = lee("FacturaAutomaticaApuntes");
    ap.TesoreriaAutomaticaApuntes = lee("TesoreriaAutomaticaApuntes");
    ap.CancelaAutomaticoTesoreria = lee("CancelaAutomaticoTesoreria");
    ap.RiesgoBancario = lee("RiesgoBancario");

    ap.RetencionProfesionales = real("RetencionProfesionales");
    ap.RetencionAlquileres = real("RetencionAlquileres");
    ap.RetencionAgricultura = real("RetencionAgricultura");
    ap.IvaAgricultura = lee("IvaAgricultura");
    ap.IvaConstruccion = lee("IvaConstruccion");
    ap.RetencionConstruccion = real("RetencionConstruccion");

    ap.RaizArticulo = corto("RaizArticulo");
    ap.CadenciaArticulo = corto("CadenciaArticulo");
    ap.Caja = lee("Caja");
    ap.VentasExtranjero = lee("VentasExtranjero");
    ap.FormaPagoRemuneraciones = lee("FormaPagoRemuneraciones");
    ap.Denominaciones = lee("Denominaciones");
    ap.VerAsientoTesoreria = lee("VerAsientoTesoreria");
    ap.DescuentoVentas = lee("DescuentoVentas");
    ap.ProntoPagoVentas = lee("ProntoPagoVentas");
    ap.DevolucionVentas = lee("DevolucionVentas");
    ap.DescuentoCompras = lee("DescuentoCompras");
    ap.ProntoPagoCompras = lee("ProntoPagoCompras");
    ap.DevolucionCompras = lee("DevolucionCompras");
    ap.CtaRetencionAgricultura = lee("CtaRetencionAgricultura");
    ap.CtaRetencionProfesionales = lee("CtaRetencionProfesionales");
    ap.CtaRetencionAlquiler = lee("CtaRetencionAlquiler");
    ap.MayorRetenciones = lee("MayorRetenciones");
    ap.CtaRetencionDeudor = lee("CtaRetencionDeudor");
    ap.PortesCompras = lee("PortesCompras");
    ap.PortesVentas = lee("PortesVentas");
    ap.SerieAsientoEnlaceTE = lee("SerieAsientoEnlaceTE");
    ap.DepartamentoEnlaceTE = entero("DepartamentoEnlaceTE");
    ap.DirectorioCopiaCS = lee("DirectorioCopiaCS");
    ap.EquipoCopiaCS = lee("EquipoCopiaCS");
    ap.AutomaticaCopiaCS = lee("AutomaticaCopiaCS");
    ap.MomentoCopiaCS = lee("MomentoCopiaCS");
    ap.CentrosCoste = lee("CentrosCoste");
    ap.SubCentrosCoste = lee("SubCentrosCoste");
    ap.FraProveedor = lee("FraProveedor");
    ap.GranEmpresa = lee("GranEmpresa");
    ap.ContabilizaRemesapagos = lee("ContabilizaRemesapagos");
    ap.RemesaDiscoDuro = lee("RemesaDiscoDuro");
    ap.NoControlaIva = lee("NoControlaIva");
    ap.FacturaProveedor = lee("FacturaProveedor");
    ap.RenumeradoFijoIva = lee("RenumeradoFijoIva");
    ap.CobroEfectoAntiguoTE = lee("CobroEfectoAntiguoTE");
    ap.PagoEfectoAntiguoTE = lee("PagoEfectoAntiguoTE");
    ap.VariosExportacion = lee("VariosExportacion");
    ap.SerieApuntesNorma43 = lee("SerieApuntesNorma43");
    ap.DepartamentoApuntesNorma43 = corto("DepartamentoApuntesNorma43");
    ap.Sincronizar = lee("Sincronizar");
    ap.PagareAdelantadoTE = lee("PagareAdelantadoTE");
    ap.Peluqueria = lee("Peluqueria");
    ap.FacturaElectronica = lee("FacturaElectronica");
    ap.Cunicultor = lee("Cunicultor");
    ap.Rendimiento = real("Rendimiento");
    ap.RecuperaPedido = lee("RecuperaPedido");
    ap.BuscaComplejo = lee("BuscaComplejo");

    // The user's warehouse may name another archive (CargaAlmacenUsuario).
    ap.FicheroComunica = TIBFunciones::MisCompartidos() + QStringLiteral("Comunica.Zip");

    // Last on purpose: the formats depend on items loaded above, and this call leaves the reader's
    // user set to SYSDBA.
    CargaFormatosCampos();
}

void ParametrosFactu::CargaTiposIva() {
    TIBAplicacion& lector = LectorParametros();
    TRegistroAp& ap = TAp();
    // The caller's user is kept so it can be put back on both the normal and the failing path.
    const QString usuario = lector.Usuario;
    lector.Usuario = kUsuarioEmpresa;
    // Rates are stored with "." as often as with ","; the conversion would take "." as the
    // thousands separator and read 0.5 as 5.
    const auto tipo = [&lector](const QString& item) {
        lector.CodigoItem = item;
        // Every "." becomes "," before conversion: "0.5" is read as "0,5", that is 0.5, and "21"
        // stays 21.
        return TIBFunciones::TextoToReal(lector.LeeValor().replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    // Pointer tables let one loop fill the five numbered fields: i = 0 reads item "Iva1" into
    // Iva1, i = 4 reads "Iva5" into Iva5.
    double* const ivas[] = {&ap.Iva1, &ap.Iva2, &ap.Iva3, &ap.Iva4, &ap.Iva5};
    double* const recargos[] = {&ap.Recargo1, &ap.Recargo2, &ap.Recargo3, &ap.Recargo4, &ap.Recargo5};
    try {
        for (int i = 0; i < 5; ++i) *ivas[i] = tipo(QStringLiteral("Iva") + QString::number(i + 1));
        for (int i = 0; i < 5; ++i) *recargos[i] = tipo(QStringLiteral("Recargo") + QString::number(i + 1));
    } catch (...) {
        lector.Usuario = usuario;
        throw;
    }
    // Fixed values, not read from the configuration, and set only when all ten rates were read.
    ap.IvaReducidoAnterior = 8;
    ap.IvaGeneralAnterior = 18;
    ap.RecargoReducidoAnterior = 1;
    ap.RecargoGeneralAnterior = 4;
    lector.Usuario = usuario;
}

void ParametrosFactu::CargaAlmacenUsuario() {
    TRegistroAp& ap = TAp();
    try {
        // The users' dataset of the tables module; PreparaSQL is called before its internal
        // statement is reused with new SQL.
        TIBDataGet& usuarios = aplicacion_.DMTablas().FUsuarios;
        usuarios.PreparaSQL();
        fb::Statement& q = usuarios.IBSQLInterno;
        QString almacen;
        int caja = 0;
        {
            // The read transaction lives only for this block, so it ends before the record is
            // changed or the second query runs.
            fb::TransactionGuard lectura(*q.transaction());
            q.setSql(QStringList{QStringLiteral("select Almacen, Caja from Usuarios"),
                                 QStringLiteral("where CodigoUsuarios = :InUsuario")});
            q.param(QStringLiteral("InUsuario")).setInteger(ap.CodigoUsuario);
            q.execQuery();
            // A user without a row reads as one without warehouse or till.
            if (!q.eof()) {
                almacen = q.field(QStringLiteral("Almacen")).asString();
                // Caja is converted from text; the result is cut to 16 bits when stored below.
                caja = TIBFunciones::TextoToEntero(q.field(QStringLiteral("Caja")).asString());
            }
        }
        ap.AlmacenUsuario = almacen;
        ap.CajaUsuario = static_cast<quint16>(caja);
        // Multi-warehouse by default; only warehouse 1 turns it off below.
        ap.MultiAlmacenUsuario = QStringLiteral("Si");
        // The warning is shown before the empty warehouse is replaced by "1", so the user still
        // hears of it.
        if (ap.AlmacenUsuario.texto().isEmpty())
            core::mensaje(core::TipoMensaje::Aviso,
                          QStringLiteral("Recuerde que debe Asignar un Almacen por Defecto ..."));
        const int numero = TIBFunciones::TextoToEntero(ap.AlmacenUsuario);
        // Any text that converts to 0 becomes warehouse "1"; the check that follows then makes
        // that user single-warehouse.
        if (numero == 0) ap.AlmacenUsuario = QStringLiteral("1");
        // Warehouse 1, typed or set just above, means a single warehouse: MultiAlmacenUsuario
        // becomes "No".
        if (TIBFunciones::TextoToEntero(ap.AlmacenUsuario) == 1) ap.MultiAlmacenUsuario = QStringLiteral("No");

        // A transaction still open on the auxiliary connection is committed first, so the guard
        // below starts from an inactive one.
        if (conexion_.TransaccionAuxiliar.active()) conexion_.TransaccionAuxiliar.commit();
        fb::TransactionGuard lectura(conexion_.TransaccionAuxiliar);
        conexion_.SQLAuxiliar.setSql(QStringList{QStringLiteral("Select CodigoAlmacenes, Denominacion, Comunica From Almacenes"),
                                       QStringLiteral(" where CodigoAlmacenes = :InAlmacen")});
        // The warehouse code is passed as the stored text, not as the number derived above.
        conexion_.SQLAuxiliar.param(QStringLiteral("InAlmacen")).setString(ap.AlmacenUsuario);
        conexion_.SQLAuxiliar.execQuery();
        // A warehouse that does not exist leaves the name and archive as they were.
        if (!conexion_.SQLAuxiliar.eof()) {
            const QString nombre = conexion_.SQLAuxiliar.field(QStringLiteral("Denominacion")).asString();
            // An empty name keeps the previous NombreAlmacen, while the archive is taken even when
            // empty.
            if (!nombre.isEmpty()) ap.NombreAlmacen = nombre;
            ap.FicheroComunica = conexion_.SQLAuxiliar.field(QStringLiteral("Comunica")).asString();
        }
    } catch (const std::exception& e) {
        // A failure here must not stop the start-up; what was read so far stays.
        qCWarning(lcModulos) << "Almacén del usuario" << ap.CodigoUsuario << "sin leer:" << e.what();
    }
}
