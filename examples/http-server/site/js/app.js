// Marks the page as ready once the module ran, and tells what arrived: the
// style sheet, the font and the pictures. A device's page would fetch its
// settings here.
const status = document.getElementById("status");
const body = document.body;

const header = getComputedStyle(document.querySelector("header"));
body.dataset.style = header.backgroundColor === "rgb(0, 102, 204)" ? "applied" : "missing";

const pictures = [...document.images];
await Promise.all(pictures.map((img) => (img.complete ? null : new Promise((done) => {
    img.addEventListener("load", done);
    img.addEventListener("error", done);
}))));
body.dataset.images = pictures.every((img) => img.naturalWidth > 0) ? "loaded" : "missing";

const faces = await document.fonts.load('16px "Blocks"');
body.dataset.font = faces.length > 0 && faces.every((face) => face.status === "loaded") ? "loaded" : "missing";

status.textContent = "スクリプトが動きました。設定を読み込みました。";
status.classList.add("ready");
body.dataset.script = "ran";
