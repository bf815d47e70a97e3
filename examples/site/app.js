// Asks the device for the temperature and shows it.
function refresh() {
    fetch("temperature")
        .then((response) => response.text())
        .then((text) => {
            document.getElementById("temperature").textContent = text;
        })
        .catch(() => {
            document.getElementById("temperature").textContent = "--";
        });
}

document.getElementById("refresh").addEventListener("click", refresh);
refresh();
