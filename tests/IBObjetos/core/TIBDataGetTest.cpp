// The declaration of a table and the texts built from it, without a database.
#include <gtest/gtest.h>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace {

// Installs a message log for the life of the object and removes it on destruction.
struct RegistroInstalado {
    core::RegistroMensajes* r;
    RegistroInstalado() {
        auto p = std::make_unique<core::RegistroMensajes>();
        r = p.get();
        core::ServicioMensajes::instala(std::move(p));
    }
    ~RegistroInstalado() { core::ServicioMensajes::instala(nullptr); }
};

// Declares four fields on Zonas, with Primario as the key, for the tests that work without a
// database.
void DeclaraZonas(TIBDataGet& d) {
    d.NombreTabla = "Zonas";
    d.IBCamposGet.Declara("Primario", tpEntero, 10, "Primario", true);
    d.IBCamposGet.Declara("Codigo", tpSerie);
    d.IBCamposGet.Declara("Nombre", tpSinPicture, 50, "Denominación");
    d.IBCamposGet.Declara("Importe", tpEuros);
}

}  // namespace

// Each picture sets its own mask, length and field type. Most pictures override the declared
// length (tpSerie 20 becomes 6, tpEntero 20 becomes 9); tpSinPicture, tpMemo, tpDate and
// tpTimeStamp keep it, and tpLogico sets 0.
TEST(TIBCampoGet, PictureFijaMascaraLongitudYTipo) {
    struct Caso {
        TTipoPicture picture;
        quint16 longitudDeclarada;
        const char* mascara;
        quint16 longitud;
        fb::FieldType tipo;
    };
    const Caso casos[] = {
        {tpSinPicture, 40, "", 40, fb::FieldType::String},
        {tpSerie, 20, "", 6, fb::FieldType::String},
        {tpCtaMayor, 10, "CCCCC", 5, fb::FieldType::String},
        {tpFecha6, 10, "##/##/##", 6, fb::FieldType::String},
        {tpEuros, 10, "#,###,##0.00", 12, fb::FieldType::Float},
        {tpEntero, 20, "###,###,###", 9, fb::FieldType::Integer},
        {tpDecimal, 10, "###,###,###", 11, fb::FieldType::Float},
        {tpDecimal6, 10, "##,###,##0.000000", 17, fb::FieldType::Float},
        {tpLogico, 10, "", 0, fb::FieldType::Boolean},
        {tpMemo, 200, "", 200, fb::FieldType::Memo},
        {tpDate, 10, "", 10, fb::FieldType::Date},
        {tpTimeStamp, 33, "", 33, fb::FieldType::String},
    };
    for (const Caso& c : casos) {
        TIBCamposGet campos;
        const TIBCampoGet& f = campos.Declara("X", c.picture, c.longitudDeclarada);
        SCOPED_TRACE(int(c.picture));
        EXPECT_EQ(f.Mascara, c.mascara);
        EXPECT_EQ(f.Longitud, c.longitud);
        EXPECT_EQ(f.TipoCampo, c.tipo);
    }
    // A picture that changes nothing keeps what the previous one set.
    TIBCampoGet f;
    f.SetTipoPicture(tpEuros);
    // tpSiempreUnico sets no mask or length, so the tpEuros values stay.
    f.SetTipoPicture(tpSiempreUnico);
    EXPECT_EQ(f.Mascara, "#,###,##0.00");
    EXPECT_EQ(f.Longitud, 12);
}

TEST(TIBCampoGet, EtiquetaDaNombreSoloSiNoLoHay) {
    TIBCampoGet a;
    // An empty name is taken from the label, with accents stripped from the vowels while Ñ and the
    // blanks stay. A later label leaves the name as it is.
    a.SetEtiqueta("Denominación Ñú");
    EXPECT_EQ(a.NombreCampo, "Denominacion Ñu");  // blanks and other letters stay
    a.SetEtiqueta("Otra");
    EXPECT_EQ(a.NombreCampo, "Denominacion Ñu");
    TIBCampoGet b;
    b.NombreCampo = "Codigo";
    b.SetEtiqueta("Código");
    EXPECT_EQ(b.NombreCampo, "Codigo");
    EXPECT_EQ(b.Etiqueta(), "Código");
    // With no name, DisplayName falls back to the class name.
    EXPECT_EQ(TIBCampoGet().DisplayName(), "TIBCampoGet");

    TIBCamposGet origen, copia;
    origen.Declara("Importe", tpEuros, 10, "Importe");
    copia.Assign(origen);
    ASSERT_EQ(copia.Count(), 1);
    EXPECT_EQ(copia[0].NombreCampo, "Importe");
    // Only names are copied, so the copy has the default picture, tpSinPicture.
    EXPECT_EQ(copia[0].TipoPicture(), tpSinPicture);  // the assignment copies names only
}

TEST(TIBDataGet, MontaInsertYUpdateSoloConCamposDeDatos) {
    TIBDataGet d;
    DeclaraZonas(d);
    d.IBCamposGet.Declara("Total", tpEuros, 10, "", false, fb::FieldKind::Calculated);
    d.IBCamposGet.Declara("Origen", tpSinPicture, 10, "", false, fb::FieldKind::InternalCalc);
    // Calculated and internal calculated fields are left out of both texts; the update has no
    // where clause.
    d.MontaInsert();
    EXPECT_EQ(d.insertSql, QStringList({"Insert into Zonas( Primario,Codigo,Nombre,Importe )",
                                        "Values( :Primario,:Codigo,:Nombre,:Importe )"}));
    d.MontaUpdate();
    EXPECT_EQ(d.modifySql, QStringList({"Update Zonas",
                                        "Set Primario = :Primario,Codigo = :Codigo,Nombre = :Nombre,Importe = :Importe"}));
    d.deleteSql = QStringList{"delete from Zonas"};
    // An existing delete text is left as it is.
    d.MontaDelete();
    EXPECT_EQ(d.deleteSql, QStringList{"delete from Zonas"});
    d.SelectTabla();
    EXPECT_EQ(d.selectSql, QStringList{"Select * from Zonas"});
}

// The filter is added as follows: with no where line after the first, it goes on a new "Where"
// line at the end, even after Order By; with one, " and filter" is joined to the last line of the
// where block, before any Order By. The argument "Self" targets selectSql.
TEST(TIBDataGet, AplicaFiltro) {
    struct Caso {
        QStringList antes;
        QStringList despues;
    };
    const Caso casos[] = {
        {{"Select * from Zonas where Codigo > 'A'"}, {"Select * from Zonas where Codigo > 'A'", "Where Importe > 0"}},
        {{"Select * from Zonas", "where Codigo > 'A'", "Order By Codigo"},
         {"Select * from Zonas", "where Codigo > 'A' and Importe > 0", "Order By Codigo"}},
        {{"Select * from Zonas", "Order By Codigo"}, {"Select * from Zonas", "Order By Codigo", "Where Importe > 0"}},
        {{"Select * from Zonas", "where A = 1", "and B in (select C from D where E = 1)"},
         {"Select * from Zonas", "where A = 1", "and B in (select C from D where E = 1) and Importe > 0"}},
    };
    for (const Caso& c : casos) {
        TIBDataGet d;
        d.Filtro = "Importe > 0";
        d.selectSql = c.antes;
        d.AplicaFiltro("Self");
        EXPECT_EQ(d.selectSql, c.despues);
    }
    TIBDataGet d;
    d.Filtro = "Importe > 0";
    d.IBSQLTopes.setSql(QStringList{"select Codigo From Zonas", "where Nombre is not null"});
    // The argument "Q" targets the lines of IBSQLTopes instead of selectSql.
    d.AplicaFiltro("Q");
    EXPECT_EQ(d.IBSQLTopes.lines(), QStringList({"select Codigo From Zonas", "where Nombre is not null and Importe > 0"}));
}

TEST(TIBDataGet, DatosCampoPorNombreOEtiqueta) {
    TIBDataGet d;
    DeclaraZonas(d);
    d.IBCamposGet.Declara("Alta", tpDate, 10, "Fecha Alta");
    d.IBCamposGet.Declara("Activo", tpLogico);

    TDatosCampo datos;
    // Names and labels are compared in any case; the label is tried only when no name matches.
    d.DatosCampo("denominación", datos);  // no name matches: the label does
    EXPECT_EQ(datos.NombreCampo, "Nombre");
    EXPECT_EQ(datos.Etiqueta, "Denominación");
    EXPECT_EQ(datos.Longitud, 50);
    // Alfanumerico is 1 for text and for dates, and 0 for the euro amount.
    EXPECT_EQ(datos.Alfanumerico, 1);

    d.DatosCampo("IMPORTE", datos);
    EXPECT_EQ(datos.NombreCampo, "Importe");
    EXPECT_EQ(datos.TipoPicture, tpEuros);
    EXPECT_EQ(datos.Alfanumerico, 0);

    d.DatosCampo("Alta", datos);
    EXPECT_EQ(datos.Alfanumerico, 1);

    d.DatosCampo("NoExiste", datos);
    // An unknown field leaves the name empty.
    EXPECT_TRUE(datos.NombreCampo.isEmpty());

    // IndiceCampo matches names only, in any case, and gives -1 when nothing matches, including on
    // an empty declaration list.
    EXPECT_EQ(d.IndiceCampo("codigo"), 1);
    EXPECT_EQ(d.IndiceCampo("Denominación"), -1);  // names only
    EXPECT_EQ(TIBDataGet().IndiceCampo("Codigo"), -1);
}

TEST(TIBDataGet, PonFormatoCampoEnLaDeclaracion) {
    RegistroInstalado msg;
    TIBDataGet d;
    d.setObjectName("FZonas");
    DeclaraZonas(d);
    // A format with decimals picks a decimal picture: two decimals give tpDecimal2, with its mask
    // "##,###,##0.00" of 13 characters as the length. The field name matches in any case.
    d.PonFormatoCampo("#,##0.00", "importe");
    const TIBCampoGet& f = d.IBCamposGet[3];
    EXPECT_EQ(f.TipoPicture(), tpDecimal2);
    EXPECT_EQ(f.Mascara, "##,###,##0.00");
    EXPECT_EQ(f.Longitud, 13);

    d.PonFormatoCampo("#,##0", "Primario");  // no decimals: the mask is the format, the picture stays
    EXPECT_EQ(d.IBCamposGet[0].Mascara, "#,##0");
    EXPECT_EQ(d.IBCamposGet[0].TipoPicture(), tpEntero);
    EXPECT_TRUE(msg.r->mensajes.empty());

    // An unknown field is reported with the dataset's object name and the field name.
    d.PonFormatoCampo("#,##0.0", "Precio");
    EXPECT_EQ(msg.r->textos(), QStringList{"Error en Campo FZonas Precio"});
}

TEST(TIBDataGet, TextosDeCreacion) {
    TIBDataGet d;
    DeclaraZonas(d);
    // The texts are compared exactly, so the spacing matters. The key field gets NOT NULL, and the
    // PRIMARY KEY clause comes last.
    EXPECT_EQ(d.TextoCreaTabla(),
              "CREATE TABLE Zonas (Primario Integer NOT NULL,Codigo VarChar (6) ,Nombre VarChar (50),"
              "Importe Double Precision ,PRIMARY KEY (Primario) )");

    // Calculated fields are not columns of a new table; pictures without a column give none.
    d.IBCamposGet.Declara("Origen", tpSinPicture, 30, "", false, fb::FieldKind::InternalCalc);
    d.IBCamposGet.Declara("Marca", tpLogico);
    d.IBCamposGet.Declara("Alta", tpDate);
    d.IBCamposGet.Declara("Momento", tpTimeStamp);
    // A tpDate column defaults to null, a tpTimeStamp column defaults to 'now', and the logical
    // and internal calculated fields give no column.
    EXPECT_EQ(d.TextoCreaTabla(),
              "CREATE TABLE Zonas (Primario Integer NOT NULL,Codigo VarChar (6) ,Nombre VarChar (50),"
              "Importe Double Precision ,Alta TimeStamp default null ,Momento TimeStamp default 'now',"
              "PRIMARY KEY (Primario) )");

    TIBDataGet apuntes;
    apuntes.NombreTabla = "Apuntes";
    const TIBIndiceGet& x = apuntes.IBIndicesGet.Declara("XApunteFecha", "Periodo,FechaAsiento");
    // Indexes are ascending unless declared tiDescendente, and the field list is copied verbatim.
    EXPECT_EQ(apuntes.TextoCreaIndice(x), "CREATE ASCENDING INDEX XApunteFecha ON Apuntes( Periodo,FechaAsiento )");
    const TIBIndiceGet& y = apuntes.IBIndicesGet.Declara("XApunteDesc", "Asiento", tiDescendente);
    EXPECT_EQ(apuntes.TextoCreaIndice(y), "CREATE DESCENDING INDEX XApunteDesc ON Apuntes( Asiento )");

    TIBDataGet vacia;
    vacia.NombreTabla = "Vacia";
    EXPECT_TRUE(vacia.TextoCreaTabla().isEmpty());
    // With nothing declared, the create text is empty and CreaTabla raises fb::Error.
    EXPECT_THROW(vacia.CreaTabla(), fb::Error);
}

TEST(TIBDataGet, TextosDeExtension) {
    TIBDataGet d;
    DeclaraZonas(d);
    // The texts differ by type: a text column has a trailing blank, the key gets NOT NULL, and a
    // series column ends with no blank.
    EXPECT_EQ(d.TextoAnadeColumna(d.IBCamposGet[2]), "Alter Table Zonas Add Nombre VarChar( 50 ) ");
    EXPECT_EQ(d.TextoAnadeColumna(d.IBCamposGet[0]), "Alter Table Zonas Add Primario Integer  NOT NULL");
    EXPECT_EQ(d.TextoAnadeColumna(d.IBCamposGet[1]), "Alter Table Zonas Add Codigo VarChar( 6 )");
    EXPECT_EQ(d.TextoAnadeColumna(d.IBCamposGet[3]), "Alter Table Zonas Add Importe Double Precision");
    EXPECT_EQ(d.TextoAnadeClavePrimaria(d.IBCamposGet[0]), "Alter Table Zonas Add primary key ( Primario )");

    // A decimal key: NOT NULL when created, not when added.
    TIBDataGet k;
    k.NombreTabla = "K";
    const TIBCampoGet& clave = k.IBCamposGet.Declara("Valor", tpDecimal2, 10, "", true);
    EXPECT_EQ(k.TextoCreaTabla(), "CREATE TABLE K (Valor Double Precision  NOT NULL,PRIMARY KEY (Valor) )");
    EXPECT_EQ(k.TextoAnadeColumna(clave), "Alter Table K Add Valor Double Precision");
    const TIBCampoGet& cta = k.IBCamposGet.Declara("Cuenta", tpCtaMayor);
    // Adding a tpCtaMayor column gives VarChar( 4 ), although its mask has five characters.
    EXPECT_EQ(k.TextoAnadeColumna(cta), "Alter Table K Add Cuenta VarChar( 4 )");
    const TIBCampoGet& sello = k.IBCamposGet.Declara("Sello", tpTimeStamp);
    EXPECT_EQ(k.TextoAnadeColumna(sello), "Alter Table K Add Sello TimeStamp Default 'Now'");
    // A logical field gives no add-column text.
    EXPECT_TRUE(k.TextoAnadeColumna(k.IBCamposGet.Declara("Marca", tpLogico)).isEmpty());
}

TEST(TIBDataGet, ValorDeLista) {
    const QString texto = "CV_Documento|12#CV_Serie|A'B#LV_Importe|1.234,50";
    // The name matches in any case but must be whole: "Serie" finds nothing and gives an empty
    // text. The value comes back unchanged, apostrophe and number format included.
    EXPECT_EQ(TIBDataGet::ValorDeLista("cv_serie", texto), "A'B");
    EXPECT_EQ(TIBDataGet::ValorDeLista("LV_Importe", texto), "1.234,50");
    EXPECT_EQ(TIBDataGet::ValorDeLista("Serie", texto), "");
}

TEST(TIBDataGet, SacaOrdenYPartes) {
    TIBDataGet d;
    d.selectSql = QStringList{"Select * From CabCompras", "where Documento is not null",
                              "  and Entrada >= '000100'", "  and Periodo = '26'", "  and Proveedor > 0",
                              " Order By Periodo, Entrada"};
    // The Order By line's field list fills CamposOrden, and OrdenInverso repeats it with desc
    // after each field.
    d.SacaOrden();
    EXPECT_EQ(d.CamposOrden, QStringList({"Periodo", "Entrada"}));
    EXPECT_EQ(d.OrdenInverso, "Order By Periodo desc, Entrada desc");
    d.selectSql = QStringList{"Select * From X", "where A = 1"};
    d.SacaOrden();  // no order line: the previous order stays
    EXPECT_EQ(d.CamposOrden, QStringList({"Periodo", "Entrada"}));
}
