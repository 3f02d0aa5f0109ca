/*
 * A plain browser has no file dialogs and no file access: files are offered as downloads and
 * picked through a file input.
 */

/** How long a download's object URL is kept after the click that starts it. */
const downloadUrlLifetimeMs = 60_000;

/** Offers the bytes as a download under the given file name. */
export function downloadFile(name: string, pieces: readonly Uint8Array[]): void {
  const url = URL.createObjectURL(new Blob([...pieces] as Uint8Array<ArrayBuffer>[], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  // The browser reads the URL after the click has been handled; revoking it at once can cut it off.
  setTimeout(() => URL.revokeObjectURL(url), downloadUrlLifetimeMs);
}

/** Lets the user pick one file; `accept` lists extensions as ".ulo,.png". Null when the picker is closed. */
export function pickFile(accept: string): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.style.display = 'none';
    const finish = (file: File | null) => {
      input.remove();
      resolve(file);
    };
    input.addEventListener('change', () => finish(input.files?.[0] ?? null), { once: true });
    input.addEventListener('cancel', () => finish(null), { once: true });
    document.body.append(input);
    input.click();
  });
}
