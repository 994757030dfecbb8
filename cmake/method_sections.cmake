# The method sections of the report's domains are one set of templates: for each domain the
# heading and its four sub-points, written into the build's SZABLONY folder under the domain's
# prefix (CHDINAGLOWEK.rtf, HSAPARATURA.rtf ...) with its placeholder infix and its name.
# scripts/layout.sh copies them beside the program with the shipped fragments.
set(_sections "${CMAKE_CURRENT_LIST_DIR}/method_sections")
# code | fragment prefix | placeholder infix | the domain's name, Polish letters as \'xx
set(_domains
  "CD|CHDI|CD|Chemia (w tym metale) pr\\'f3bki powietrza metoda dozymetrii indywidualnej"
  "CS|CHST|CS|Chemia (w tym metale) pr\\'f3bki powietrza metoda stacjonarna"
  "GT|CHGT|CG|Chemia pomiary za pomoc\\'b9 przyrz\\'b9d\\'f3w o bezpo\\'9crednim odczycie"
  "PD|PD|PD|Py\\'b3y metoda dozymetrii indywidualnej"
  "PW|PW|PW|Py\\'b3y i w\\'b3\\'f3kna respirabilne metoda dozymetrii indywidualnej"
  "PS|PS|PS|Py\\'b3y metoda stacjonarna"
  "HS|HS|HS|Ha\\'b3as, ekspozycja 8 godzinna"
  "HW|HW|HW|Ha\\'b3as, ekspozycja tygodniowa"
  "DO|DO|DO|Drgania o dzia\\'b3aniu og\\'f3lnym"
  "DM|DM|DM|Drgania o dzia\\'b3aniu miejscowym"
  "MU|MU|MU|Mikroklimat umiarkowany"
  "MG|MG|MG|Mikroklimat gor\\'b9cy"
  "MZ|MZ|MZ|Mikroklimat zimny"
  "OS|OS|OS|O\\'9cwietlenie miejsc pracy"
  "OE|OE|OE|O\\'9cwietlenie ewakuacyjne"
  "WW|WW|WW|Wydatek energetyczny (metoda wentylacji p\\'b3uc)"
  "WL|WL|WL|Wydatek energetyczny (metoda tablicowa)")
foreach(_domain IN LISTS _domains)
  string(REPLACE "|" ";" _fields "${_domain}")
  list(GET _fields 1 PREFIKS)
  list(GET _fields 2 INFIKS)
  list(GET _fields 3 NAZWA)
  foreach(_part NAGLOWEK METODA APARATURA WARUNKI PODWYKONASTWO)
    configure_file("${_sections}/${_part}.rtf.in" "${CMAKE_BINARY_DIR}/SZABLONY/${PREFIKS}${_part}.rtf"
                   @ONLY NEWLINE_STYLE CRLF)
  endforeach()
endforeach()
