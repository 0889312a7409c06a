// The words of the article names and the pairs of characters of their codes on a copy of the
// company template: the triggers keep them through an insert, a rename, a change of code and a
// deletion; a database made before these tables gets them, with the words and pairs of the
// articles it had, and keeps them from then on.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Script.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using Lista = pruebas::FilasTexto;
using pruebas::Textos;

const char* kPalabras = "select Articulo, Palabra, Nombre from PalabrasArticulos order by Articulo, Palabra";

void Articulo(pruebas::EmpresaPrueba& e, const QString& codigo, const QString& nombre) {
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '" + codigo + "', '" + nombre +
              "', '2026' )");
}

}  // namespace

TEST(EmpresaPalabrasArticulos, LosDisparadoresSiguenAlArticulo) {
    pruebas::EmpresaPrueba e;
    Articulo(e, "A1", "  Tornillo  GALVANIZADO 6 ");
    Articulo(e, "A2", "TORNÍLLO");
    Articulo(e, "A3", "");
    e.ejecuta("insert into Articulos( CodigoArticulos, Periodo ) values( 'A4', '2026' )");
    EXPECT_EQ(Textos(e.db(), kPalabras), (Lista{"A1|6|Tornillo  GALVANIZADO 6", "A1|GALVANIZADO|Tornillo  GALVANIZADO 6",
                                              "A1|Tornillo|Tornillo  GALVANIZADO 6", "A2|TORNÍLLO|TORNÍLLO"}));
    // One entry a word, without case or accents.
    EXPECT_EQ(Textos(e.db(), "select Palabra from PalabrasNombres order by Palabra"),
              (Lista{"6", "GALVANIZADO", "Tornillo"}));

    // Pairs of the codes and bar codes, upper-cased: a text with a pair in none is in no code.
    e.ejecuta("update Articulos set Barras = 'x7y', Barras2 = 'Z' where CodigoArticulos = 'A4'");
    EXPECT_EQ(Textos(e.db(), "select Par from ParesCodigos order by Par"),
              (Lista{"7Y", "A1", "A2", "A3", "A4", "X7"}));
    const struct {
        const char* texto;
        int puede;
    } textos[] = {{"a1", 1}, {"X7Y", 1}, {"A1X", 0}, {"Z", 1}, {"", 1}, {"Y7", 0}, {"123456789012345678901", 0}};
    for (const auto& t : textos)
        EXPECT_EQ(Textos(e.db(), QStringLiteral("select Puede from PrTextoEnCodigos( '%1' )").arg(t.texto)),
                  Lista{std::to_string(t.puede)})
            << t.texto;

    e.ejecuta("update Articulos set Denominacion = 'Tuerca' where CodigoArticulos = 'A2'");
    e.ejecuta("update Articulos set CodigoArticulos = 'A5' where CodigoArticulos = 'A1'");
    e.ejecuta("update Articulos set Familia = 'X' where CodigoArticulos = 'A5'");  // the name stays
    e.ejecuta("delete from Articulos where CodigoArticulos = 'A3'");
    EXPECT_EQ(Textos(e.db(), kPalabras), (Lista{"A2|Tuerca|Tuerca", "A5|6|Tornillo  GALVANIZADO 6",
                                              "A5|GALVANIZADO|Tornillo  GALVANIZADO 6",
                                              "A5|Tornillo|Tornillo  GALVANIZADO 6"}));
    e.ejecuta("delete from Articulos where CodigoArticulos = 'A5'");
    EXPECT_EQ(Textos(e.db(), kPalabras), (Lista{"A2|Tuerca|Tuerca"}));
}

TEST(EmpresaPalabrasArticulos, UnaBaseAnteriorLasRecibeConSusArticulos) {
    pruebas::EmpresaPrueba e;
    // As the database was before the word tables.
    for (const char* sql : {"drop trigger TrPalabrasArticulosAlta", "drop trigger TrPalabrasArticulosCambio",
                            "drop trigger TrPalabrasArticulosBaja", "drop procedure PrPalabrasArticulo",
                            "drop procedure PrPalabrasNombre", "drop procedure PrParesArticulo",
                            "drop procedure PrTextoEnCodigos", "drop procedure PrParesCodigo",
                            "drop table PalabrasArticulos", "drop table PalabrasNombres", "drop table ParesCodigos"})
        e.ejecuta(sql);
    Articulo(e, "B1", "CLAVO ACERO");
    Articulo(e, "B2", "CLAVO");

    // The adjustment's order: the tables, the server objects, the words.
    esquema::AseguraPalabrasArticulos(e.db());
    esquema::AseguraPalabrasArticulos(e.db());  // already there: nothing
    fb::Script objetos(&e.db());
    objetos.setScript(QStringList{"set term ^;"} + esquema::ObjetosPalabrasArticulos());
    objetos.execute();
    esquema::LlenaPalabrasArticulos(e.db());
    const Lista esperadas{"B1|ACERO|CLAVO ACERO", "B1|CLAVO|CLAVO ACERO", "B2|CLAVO|CLAVO"};
    EXPECT_EQ(Textos(e.db(), kPalabras), esperadas);
    esquema::LlenaPalabrasArticulos(e.db());  // a second recompilation writes nothing twice
    EXPECT_EQ(Textos(e.db(), kPalabras), esperadas);
    EXPECT_EQ(Textos(e.db(), "select Palabra from PalabrasNombres order by Palabra"), (Lista{"ACERO", "CLAVO"}));
    EXPECT_EQ(Textos(e.db(), "select Par from ParesCodigos order by Par"), (Lista{"B1", "B2"}));

    Articulo(e, "B3", "PUNTA");
    EXPECT_EQ(Textos(e.db(), "select Articulo from PalabrasArticulos where Palabra = 'punta'"), Lista{"B3"});
}
