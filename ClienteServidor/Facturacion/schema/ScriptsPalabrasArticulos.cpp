// The words of the article names, kept beside the articles so that a search of a text inside the
// names can find, in name order, the first names holding it without walking the whole name index:
// PalabrasArticulos holds each blank-separated word of each name with the name itself (indexed on
// word, then name), PalabrasNombres every word ever seen once. Both compare words without case or
// accents, as the searches compare names. ParesCodigos holds every pair of consecutive characters
// (upper-cased) ever seen in an article's code or bar codes: a text with a pair missing there is in
// no code, so a search of it in names or codes finds names only. Entries no longer used stay: they
// only make a search read as it would without them.
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Each piece with the query that finds it: the version adjustment drops every index and key of
// the tables, and the tables it declares get theirs back in its steps; these get theirs here.
struct Pieza {
    const char* busca;
    const char* crea;
};
const Pieza kPiezas[] = {
    {"select 1 from rdb$relations where rdb$relation_name = 'PALABRASARTICULOS'",
     "create table PalabrasArticulos( Articulo varchar( 20 ) not null,"
     " Palabra varchar( 50 ) not null collate ES_ES_CI_AI, Nombre varchar( 50 ) )"},
    {"select 1 from rdb$relations where rdb$relation_name = 'PALABRASNOMBRES'",
     "create table PalabrasNombres( Palabra varchar( 50 ) not null collate ES_ES_CI_AI )"},
    {"select 1 from rdb$relations where rdb$relation_name = 'PARESCODIGOS'",
     "create table ParesCodigos( Par varchar( 2 ) not null )"},
    {"select 1 from rdb$indices where rdb$index_name = 'XPALABRASARTICULOS'",
     "create index XPalabrasArticulos on PalabrasArticulos( Palabra, Nombre )"},
    {"select 1 from rdb$indices where rdb$index_name = 'XPALABRASARTICULOSARTICULO'",
     "create index XPalabrasArticulosArticulo on PalabrasArticulos( Articulo )"},
    {"select 1 from rdb$relation_constraints where rdb$constraint_name = 'PKPALABRASNOMBRES'",
     "alter table PalabrasNombres add constraint PKPalabrasNombres primary key ( Palabra )"},
    {"select 1 from rdb$relation_constraints where rdb$constraint_name = 'PKPARESCODIGOS'",
     "alter table ParesCodigos add constraint PKParesCodigos primary key ( Par )"},
};

// A name splits at blanks only: a text without blanks that a name contains lies inside one word.
const char* const kObjetos = R"sql(create or alter procedure PrPalabrasNombre( InNombre varchar( 50 ) )
returns ( Palabra varchar( 50 ) )
as
declare variable i integer;
declare variable j integer;
declare variable n integer;
begin
  n = char_length( coalesce( InNombre, '' ) );
  i = 1;
  while ( i <= n ) do
  begin
    j = position( ' ', InNombre, i );
    if ( j = 0 ) then
      j = n + 1;
    if ( j > i ) then
    begin
      Palabra = substring( InNombre from i for j - i );
      suspend;
    end
    i = j + 1;
  end
end ^

create or alter procedure PrPalabrasArticulo( InArticulo varchar( 20 ), InNombre varchar( 50 ) )
as
declare variable Palabra varchar( 50 );
begin
  delete from PalabrasArticulos where Articulo = :InArticulo;
  for select Palabra from PrPalabrasNombre( :InNombre ) into :Palabra do
  begin
    insert into PalabrasArticulos( Articulo, Palabra, Nombre ) values( :InArticulo, :Palabra, :InNombre );
    if ( not exists( select 1 from PalabrasNombres where Palabra = :Palabra ) ) then
    begin
      -- Another station may be adding the same new word: either insert is as good.
      insert into PalabrasNombres( Palabra ) values( :Palabra );
      when gdscode unique_key_violation, gdscode no_dup do
      begin
      end
    end
  end
end ^

create or alter procedure PrParesCodigo( InCodigo varchar( 20 ) )
as
declare variable c varchar( 20 );
declare variable Par varchar( 2 );
declare variable i integer;
begin
  c = upper( InCodigo );
  i = 1;
  while ( i < char_length( coalesce( c, '' ) ) ) do
  begin
    Par = substring( c from i for 2 );
    if ( not exists( select 1 from ParesCodigos where Par = :Par ) ) then
    begin
      insert into ParesCodigos( Par ) values( :Par );
      when gdscode unique_key_violation, gdscode no_dup do
      begin
      end
    end
    i = i + 1;
  end
end ^

-- 1 when some code may hold the text (every pair of it has been seen in a code), else 0.
create or alter procedure PrTextoEnCodigos( InTexto varchar( 50 ) )
returns ( Puede smallint )
as
declare variable t varchar( 50 );
declare variable Par varchar( 2 );
declare variable i integer;
declare variable n integer;
begin
  t = upper( InTexto );
  n = char_length( coalesce( t, '' ) );
  -- Longer than any code: in none. One character: pairs cannot tell.
  Puede = iif( n > 20, 0, 1 );
  i = 1;
  while ( Puede = 1 and i < n ) do
  begin
    Par = substring( t from i for 2 );
    if ( not exists( select 1 from ParesCodigos where Par = :Par ) ) then
      Puede = 0;
    i = i + 1;
  end
  suspend;
end ^

create or alter procedure PrParesArticulo( InCodigo varchar( 20 ), InBarras varchar( 20 ), InBarras1 varchar( 20 ),
                                           InBarras2 varchar( 20 ) )
as
begin
  execute procedure PrParesCodigo( :InCodigo );
  execute procedure PrParesCodigo( :InBarras );
  execute procedure PrParesCodigo( :InBarras1 );
  execute procedure PrParesCodigo( :InBarras2 );
end ^

create or alter trigger TrPalabrasArticulosAlta for Articulos
active after insert position 10
as
begin
  execute procedure PrPalabrasArticulo( new.CodigoArticulos, new.Denominacion );
  execute procedure PrParesArticulo( new.CodigoArticulos, new.Barras, new.Barras1, new.Barras2 );
end ^

create or alter trigger TrPalabrasArticulosCambio for Articulos
active after update position 10
as
begin
  if ( new.Denominacion is distinct from old.Denominacion or new.CodigoArticulos <> old.CodigoArticulos ) then
  begin
    if ( new.CodigoArticulos <> old.CodigoArticulos ) then
      delete from PalabrasArticulos where Articulo = old.CodigoArticulos;
    execute procedure PrPalabrasArticulo( new.CodigoArticulos, new.Denominacion );
  end
  if ( new.CodigoArticulos <> old.CodigoArticulos or new.Barras is distinct from old.Barras or
       new.Barras1 is distinct from old.Barras1 or new.Barras2 is distinct from old.Barras2 ) then
    execute procedure PrParesArticulo( new.CodigoArticulos, new.Barras, new.Barras1, new.Barras2 );
end ^

create or alter trigger TrPalabrasArticulosBaja for Articulos
active after delete position 10
as
begin
  delete from PalabrasArticulos where Articulo = old.CodigoArticulos;
end ^
)sql";

void Ejecuta(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard tr(db);
    fb::Statement s(&db, &tr.transaction());
    s.setSql(sql);
    esquema::Observa(s.sql());
    s.execQuery();
    tr.commit();
}

}  // namespace

namespace esquema {

void AseguraPalabrasArticulos(fb::Attachment& db) {
    // Each one committed before the next: an index needs its table in place.
    for (const Pieza& p : kPiezas) {
        bool hay = false;
        {
            fb::TransactionGuard tr(db);
            fb::Statement s(&db, &tr.transaction());
            s.setSql(QString::fromLatin1(p.busca));
            s.execQuery();
            hay = !s.eof();
            s.close();
            tr.rollback();
        }
        if (!hay) Ejecuta(db, QString::fromLatin1(p.crea));
    }
}

QStringList ObjetosPalabrasArticulos() { return LineasSentencia(kObjetos); }

void LlenaPalabrasArticulos(fb::Attachment& db) {
    fb::TransactionGuard tr(db);
    fb::Statement s(&db, &tr.transaction());
    // Only a table never filled: the triggers keep it from then on.
    s.setSql(QStringLiteral("select first 1 1 from PalabrasArticulos"));
    s.execQuery();
    const bool llena = !s.eof();
    s.close();
    if (llena) return;
    s.setParamCheck(false);
    s.setSql(QStringLiteral(
        "execute block as\n"
        "declare variable a varchar( 20 );\n"
        "declare variable d varchar( 50 );\n"
        "declare variable b varchar( 20 );\n"
        "declare variable b1 varchar( 20 );\n"
        "declare variable b2 varchar( 20 );\n"
        "begin\n"
        "  for select CodigoArticulos, Denominacion, Barras, Barras1, Barras2 from Articulos\n"
        "      into :a, :d, :b, :b1, :b2 do\n"
        "  begin\n"
        "    execute procedure PrPalabrasArticulo( :a, :d );\n"
        "    execute procedure PrParesArticulo( :a, :b, :b1, :b2 );\n"
        "  end\n"
        "end"));
    Observa(s.sql());
    s.execQuery();
    tr.commit();
}

}  // namespace esquema
