#!/bin/sh
# One session of sharepoint-run against onyx-test-service: a file sent into
# a library (and found stored as sent), the site of its page, the document
# checked out, asked after and checked in, a write-back the service
# refuses, the opener without a main program, and the link's names.
#   session_test.sh SHAREPOINT_RUN ONYX_TEST_SERVICE WORK
set -eu
run=$1 service=$2 work=$3
rm -rf "$work" && mkdir -p "$work/store"
"$service" --store "$work/store" --site /sites/eng --fail InitializeFileTransfer:2 --seconds 60 > "$work/service.out" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q '^listening ' "$work/service.out" && break; sleep 0.1; done
url=$(sed -n 's/^listening //p' "$work/service.out")
head -c 5000 /dev/urandom > "$work/part.3D"
"$run" upload "$work/part.3D" "Shared Documents" "{lib}" part.3D --server "$url/sites/eng"
cmp -s "$work/part.3D" "$work/store/Shared Documents/part.3D" && echo "stored same"
page="$url/sites/eng/Shared%20Documents/part.3D"
"$run" site "$page"
"$run" doc "$page" checkout ischeckedout checkin2 0 lasterror update2 0 lasterror || true
"$run" open "$page"
"$run" names Orvane.KSSharePointOnyxExtensions UploadToSharePoint get_sharepointserver Upload
