#!/bin/sh
# Partilo opens its help document Partilo.pdf from the current directory: start it in the
# folder that holds the installed document, wherever the installation lies.
prefixe=$(dirname "$(readlink -f "$0")")/..
cd "$prefixe/@PARTILO_DOSSIER_AIDE@" || exit 1
exec "$prefixe/@PARTILO_DOSSIER_PROGRAMME@/partilo" "$@"
