import { useEffect, useState } from 'react';
import type { FileIOApi } from '../editor/fileIO';
import { shell } from '../shell';

/**
 * Whether pasting would find a picture. Inside the application it is asked when the window
 * starts and whenever it gains focus; a plain browser cannot tell before it reads, so there it
 * is always true.
 */
export function useClipboardHasImage(fileIO: FileIOApi): boolean {
  const insideShell = shell().kind !== 'browser';
  const [hasImage, setHasImage] = useState(!insideShell);
  useEffect(() => {
    if (!insideShell) return;
    let live = true;
    const ask = () => void fileIO.clipboardHasImage().then((answer) => live && setHasImage(answer));
    ask();
    window.addEventListener('focus', ask);
    return () => {
      live = false;
      window.removeEventListener('focus', ask);
    };
  }, [fileIO, insideShell]);
  return hasImage;
}
