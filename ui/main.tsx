import { createRoot } from 'react-dom/client';
import { shell } from './shell';
import './resources/stylesheet.css';

// Settle which shell the page runs in before anything renders, so that the
// host's event entry point exists from the start.
shell();
void import('./io/batchRunner').then(({ runBatch }) => runBatch()); // stand-in until the boot calls runBatch first

const container = document.getElementById('root');
if (container) createRoot(container).render(null);
