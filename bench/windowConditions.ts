import { loadavg } from 'node:os';
import { paintsOnProcessor, type WebDriverSession, webProcesses } from '../e2e/host/webDriverSession';

/** How the window's web process paints and how busy the machine is: what its figures stand on. */
export function windowConditions(editor: WebDriverSession): string {
  const [webProcess] = webProcesses(editor.editorPid()!);
  const painting = webProcess !== undefined && paintsOnProcessor(webProcess) ? 'on the processor' : "the engine's default (GPU)";
  return `painting ${painting}; load ${loadavg()[0].toFixed(1)}`;
}
