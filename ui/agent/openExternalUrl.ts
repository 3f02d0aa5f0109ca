import { insideHost, invoke } from '../shell';

/** Opens a web page or an editor's deep link: through the host's opener inside the application, else in a new browser window. */
export function openExternalUrl(url: string): void {
  if (!insideHost()) {
    window.open(url, '_blank', 'noopener');
    return;
  }
  invoke('open_deeplink', { url }).catch(() => console.error('agent: failed to open url'));
}
