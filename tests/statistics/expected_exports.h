/*
 * Holds, as constants, the exact texts the statistics exports must produce: tab-separated tables
 * and HTML pages, each for one language (En, It) and one set of figures. The trailing digit
 * follows the figures inside: 0 has a group points column and only group results, 1 only the
 * knockout results, 2 both added together with no points. Every table lists the teams in one fixed
 * order, and all of them come from the same played results. Since the raw strings hold the
 * placeholders literally, a comparison must first put the real TAB, CR and kStyleSheet in their
 * place.
 */
#pragma once
// The statistics exports of the export tests' fixture, byte for byte. In
// these texts <TAB> stands for a TAB, <CR> for a CR, and a line "<STYLE>"
// for the style sheet line below; every line ends with LF.
namespace expected {

// The style sheet line, 640 characters.
const char* const kStyleSheet =
    "<STYLE type='text/css'><!--.tableheader { color: #fff; font-weight: bold; font-size: 12px; font-family: Arial, "
    "Helvetica, Geneva, Swiss, SunSans-Regular }.team { color: black; font-weight: bold; font-size: 12px; font-family: "
    "Arial, Helvetica, Geneva, Swiss, SunSans-Regular } .number { color: maroon; font-weight: bold; font-size: 12px; "
    "font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular } .title  { color: white; font-weight: bold; "
    "font-size: 16px; font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular } .credits { color: white; "
    "font-size: 9px; font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular }--></STYLE>";

// English table with group points and only group results. Switzerland won once 2-1 (3 points, 2
// for, 1 against) and Czech Republic mirrors that loss with 0 points. Portugal and Turkey drew
// 1-1, so each gets 1 point, one draw and one goal each way. The other twelve teams have no match
// and still get a row with 0 in every column, points included. That gives 17 lines: one header and
// 16 teams.
const char* const kTextEn0 =
    R"doc(Team<TAB>Group Points<TAB>Matches<TAB>Wins<TAB>Draws<TAB>Losses<TAB>Goals For<TAB>Goals Against
Switzerland<TAB>3<TAB>1<TAB>1<TAB>0<TAB>0<TAB>2<TAB>1
Czech Republic<TAB>0<TAB>1<TAB>0<TAB>0<TAB>1<TAB>1<TAB>2
Portugal<TAB>1<TAB>1<TAB>0<TAB>1<TAB>0<TAB>1<TAB>1
Turkey<TAB>1<TAB>1<TAB>0<TAB>1<TAB>0<TAB>1<TAB>1
Austria<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Croatia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Germany<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Poland<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Romania<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
France<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Netherlands<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Italy<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Spain<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Russia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Greece<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Sweden<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
)doc";

// English knockout-only table: no group points column, so each row has six figures after the name.
// Only the four teams with a knockout result get a row, in team order, so the table is five lines
// rather than 17. Portugal's single 3-1 win and Croatia's single 1-3 loss mirror each other.
// Netherlands and Spain each have a 0-0 draw, which counts as a match and a draw with no goals.
const char* const kTextEn1 = R"doc(Team<TAB>Matches<TAB>Wins<TAB>Draws<TAB>Losses<TAB>Goals For<TAB>Goals Against
Portugal<TAB>1<TAB>1<TAB>0<TAB>0<TAB>3<TAB>1
Croatia<TAB>1<TAB>0<TAB>0<TAB>1<TAB>1<TAB>3
Netherlands<TAB>1<TAB>0<TAB>1<TAB>0<TAB>0<TAB>0
Spain<TAB>1<TAB>0<TAB>1<TAB>0<TAB>0<TAB>0
)doc";

// English table of all matches: all 16 teams, no points column, and each figure is the group value
// plus the knockout value. Portugal shows how they add up: group 1-1 draw plus knockout 3-1 win
// gives 2 matches, 1 win, 1 draw, 4 for (1+3), 2 against (1+1). Teams that played only in the
// knockout, such as Croatia, carry just that result, and teams with no match at all still get a
// row of zeros.
const char* const kTextEn2 = R"doc(Team<TAB>Matches<TAB>Wins<TAB>Draws<TAB>Losses<TAB>Goals For<TAB>Goals Against
Switzerland<TAB>1<TAB>1<TAB>0<TAB>0<TAB>2<TAB>1
Czech Republic<TAB>1<TAB>0<TAB>0<TAB>1<TAB>1<TAB>2
Portugal<TAB>2<TAB>1<TAB>1<TAB>0<TAB>4<TAB>2
Turkey<TAB>1<TAB>0<TAB>1<TAB>0<TAB>1<TAB>1
Austria<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Croatia<TAB>1<TAB>0<TAB>0<TAB>1<TAB>1<TAB>3
Germany<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Poland<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Romania<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
France<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Netherlands<TAB>1<TAB>0<TAB>1<TAB>0<TAB>0<TAB>0
Italy<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Spain<TAB>1<TAB>0<TAB>1<TAB>0<TAB>0<TAB>0
Russia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Greece<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Sweden<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
)doc";

// Italian version of the all-matches table: every figure and the row order match kTextEn2 line for
// line, and only the header labels and team names differ. For example, the third row Portogallo
// carries Portugal's 2, 1, 1, 0, 4, 2. A change to the figures in one of the two constants needs
// the same change in the other.
const char* const kTextIt2 =
    R"doc(Squadra<TAB>Numero Incontri<TAB>Vittorie<TAB>Pareggi<TAB>Sconfitte<TAB>Reti Segnate<TAB>Reti Subite
Svizzera<TAB>1<TAB>1<TAB>0<TAB>0<TAB>2<TAB>1
Repubblica Ceca<TAB>1<TAB>0<TAB>0<TAB>1<TAB>1<TAB>2
Portogallo<TAB>2<TAB>1<TAB>1<TAB>0<TAB>4<TAB>2
Turchia<TAB>1<TAB>0<TAB>1<TAB>0<TAB>1<TAB>1
Austria<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Croazia<TAB>1<TAB>0<TAB>0<TAB>1<TAB>1<TAB>3
Germania<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Polonia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Romania<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Francia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Olanda<TAB>1<TAB>0<TAB>1<TAB>0<TAB>0<TAB>0
Italia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Spagna<TAB>1<TAB>0<TAB>1<TAB>0<TAB>0<TAB>0
Russia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Grecia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
Svezia<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0<TAB>0
)doc";

// English HTML page for the group-stage figures. The title and caption show the stage as "1&deg;
// Stage". The CR sits in the middle of the line, between </HEAD> and <BODY>, so that physical line
// still ends with LF after the opening outer-table cell. A black outer table wraps the grey data
// table. The header row is blue, and data rows alternate #f5f5f5 and #dcdcdc starting with the
// light one. Team cells here read "<TD  nowrap>" with two spaces, and number cells are centred at
// 13% each, which with seven columns adds up to 91%.
const char* const kHtmlEn0 = R"doc(<HTML><HEAD>
<TITLE>ZUVA BRISKO 2008 - STATISTICS (1&deg; Stage)</TITLE>
<META http-equiv='content-type' content='text/html;charset=ISO-8859-1'>
<STYLE>
</HEAD><CR><BODY><TABLE border='0' cellpadding='1' bgcolor='black' cellspacing='1'><TR><TD>
<TABLE border='0' cellpadding='2' bgcolor='#696969' cellspacing='1'>
<CAPTION><SPAN class='title'>ZUVA BRISKO 2008 - STATISTICS (1&deg; Stage)</SPAN></CAPTION>
<TR bgcolor='#4169e1'>
<TD><span class='tableheader'>Team</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Group Points</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Matches</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Wins</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Draws</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Losses</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Goals For</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Goals Against</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Switzerland</SPAN></TD><TD align='center' width='13%'><span class='number'>3</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>2</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>Czech Republic</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>2</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Portugal</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>Turkey</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Austria</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>Croatia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Germany</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>Poland</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Romania</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>France</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Netherlands</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>Italy</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Spain</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>Russia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD  nowrap><span class='team'>Greece</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD  nowrap><span class='team'>Sweden</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
</TABLE>
</TD></TR>
<TR><TD align='right'>
<SPAN class='credits'>Generated by Brisko 2008 v1.0 - (c) 2008 ZUVA Software</SPAN>
</TD></TR></TABLE>
</BODY></HTML>
)doc";

// English HTML page for the knockout figures, with the same frame as kHtmlEn0. The title reads
// "2&deg; Stage" and there is no group points header cell, so six number columns at 13% add up to
// 78%. Only the four rows of kTextEn1 appear, and the row colours again start light and alternate.
// Team cells here read "<TD nowrap>" with one space, unlike kHtmlEn0, and a byte-for-byte
// comparison notices that difference.
const char* const kHtmlEn1 = R"doc(<HTML><HEAD>
<TITLE>ZUVA BRISKO 2008 - STATISTICS (2&deg; Stage)</TITLE>
<META http-equiv='content-type' content='text/html;charset=ISO-8859-1'>
<STYLE>
</HEAD><CR><BODY><TABLE border='0' cellpadding='1' bgcolor='black' cellspacing='1'><TR><TD>
<TABLE border='0' cellpadding='2' bgcolor='#696969' cellspacing='1'>
<CAPTION><SPAN class='title'>ZUVA BRISKO 2008 - STATISTICS (2&deg; Stage)</SPAN></CAPTION>
<TR bgcolor='#4169e1'>
<TD><span class='tableheader'>Team</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Matches</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Wins</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Draws</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Losses</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Goals For</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Goals Against</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Portugal</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>3</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Croatia</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>3</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Netherlands</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Spain</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
</TABLE>
</TD></TR>
<TR><TD align='right'>
<SPAN class='credits'>Generated by Brisko 2008 v1.0 - (c) 2008 ZUVA Software</SPAN>
</TD></TR></TABLE>
</BODY></HTML>
)doc";

// Italian HTML page for all matches. The title and caption read "STATISTICHE (Globali)" instead of
// a stage number, and the charset line is the same as on the English pages. It has the 16 rows and
// figures of kTextIt2, six number columns and the one-space "<TD nowrap>" team cells. The closing
// credits row stays in English here too, so only the title, header cells and team names change
// with the language.
const char* const kHtmlIt2 = R"doc(<HTML><HEAD>
<TITLE>ZUVA BRISKO 2008 - STATISTICHE (Globali)</TITLE>
<META http-equiv='content-type' content='text/html;charset=ISO-8859-1'>
<STYLE>
</HEAD><CR><BODY><TABLE border='0' cellpadding='1' bgcolor='black' cellspacing='1'><TR><TD>
<TABLE border='0' cellpadding='2' bgcolor='#696969' cellspacing='1'>
<CAPTION><SPAN class='title'>ZUVA BRISKO 2008 - STATISTICHE (Globali)</SPAN></CAPTION>
<TR bgcolor='#4169e1'>
<TD><span class='tableheader'>Squadra</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Numero Incontri</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Vittorie</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Pareggi</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Sconfitte</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Reti Segnate</SPAN></TD><TD align='center' width='13%'><span class='tableheader'>Reti Subite</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Svizzera</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>2</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Repubblica Ceca</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>2</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Portogallo</SPAN></TD><TD align='center' width='13%'><span class='number'>2</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>4</SPAN></TD><TD align='center' width='13%'><span class='number'>2</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Turchia</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Austria</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Croazia</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>3</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Germania</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Polonia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Romania</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Francia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Olanda</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Italia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Spagna</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>1</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Russia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#f5f5f5'>
<TD nowrap><span class='team'>Grecia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
<TR bgcolor='#dcdcdc'>
<TD nowrap><span class='team'>Svezia</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD><TD align='center' width='13%'><span class='number'>0</SPAN></TD>
</TR>
</TABLE>
</TD></TR>
<TR><TD align='right'>
<SPAN class='credits'>Generated by Brisko 2008 v1.0 - (c) 2008 ZUVA Software</SPAN>
</TD></TR></TABLE>
</BODY></HTML>
)doc";

} // namespace expected
