document.getElementById("wifi").addEventListener("submit", async (event) => {
  event.preventDefault();
  const status = document.getElementById("status");
  status.textContent = "Connecting...";
  const response = await fetch("/api/wifi", { method: "POST", body: new FormData(event.target) });
  status.textContent = response.ok ? "Connected." : "Could not connect: " + response.status;
});
