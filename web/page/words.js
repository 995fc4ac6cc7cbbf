// The page's own words in English, as the page writes them, and in Dutch, which the page shows in
// a browser that prefers Dutch, or when the visitor chooses it (remembered); the programs' own
// texts, on their screen and in its text for screen readers, stay as they are. The page writes
// English: the words shown are translated as they are put in, text by text, and put back when
// the visitor goes back to English.
import { remembered, remember } from './settings.js';

const languages = ['en', 'nl'];

// Whole texts.
const dutch = new Map(Object.entries({
  'Fractals': 'Fractals',
  'Five small programs that each grow a fractal cluster on a 640 × 480, 16-colour screen. Each opens with its title screen and a short tone, waits for a key or a tap, then grows; a key or a tap stops four of them.':
    'Vijf kleine programma\'s die elk een fractale cluster laten groeien op een scherm van 640 × 480 in 16 kleuren. Elk opent met een titelscherm en een korte toon, wacht op een toets of een tik en groeit dan; een toets of een tik stopt er vier.',
  'Every program comes in two forms:': 'Elk programma is er in twee vormen:',
  'and': 'en',
  ', and so on. They run the same program on two slightly different machines, and you can tell them apart: the second tunes its notes a little differently, draws the colour numbered 16 in black where the first draws white, carries on where a number grows too big for the first (which stops with "Overflow"), and draws other random numbers, so the same start grows another cluster.':
    ', enzovoort. Ze draaien hetzelfde programma op twee net iets andere machines, en je kunt ze uit elkaar houden: de tweede stemt zijn noten iets anders, tekent kleur nummer 16 zwart waar de eerste wit tekent, gaat door waar een getal te groot wordt voor de eerste (die stopt met "Overflow"), en trekt andere toevalsgetallen, zodat dezelfde start een andere cluster laat groeien.',
  'Slow growth: random walkers stick to a cluster one at a time':
    'Langzame groei: dwalende deeltjes hechten zich een voor een aan een cluster',
  'Quick growth: a cluster grows ring by ring around its seed':
    'Snelle groei: een cluster groeit ring voor ring rond zijn kiem',
  'Impact growth: particles fly in straight lines until they hit the cluster':
    'Inslaggroei: deeltjes vliegen in rechte lijnen tot ze de cluster raken',
  'Mass growth: a wandering cluster absorbs the particles it runs into':
    'Massagroei: een zwervende cluster neemt de deeltjes op die hij tegenkomt',
  'Random growth: rows of cells grow down the screen, in a cell size you choose':
    'Toevalsgroei: rijen hokjes groeien het scherm af, in een hokjesgrootte die je kiest',
  '← All programs': '← Alle programma\'s',
  'Sound': 'Geluid',
  'Whole pixels': 'Hele pixels',
  'On-screen keys': 'Toetsen op het scherm',
  'Figures': 'Cijfers',
  'Full screen': 'Volledig scherm',
  'Speed': 'Snelheid',
  'to the end': 'tot het eind',
  'Pause': 'Pauze',
  'Resume': 'Verder',
  'Step a frame': 'Eén beeld verder',
  'Link to this run': 'Link naar deze run',
  'Copy link': 'Link kopiëren',
  'Share': 'Delen',
  'Save picture': 'Afbeelding opslaan',
  'Save GIF': 'GIF opslaan',
  'Record': 'Opnemen',
  'Stop recording': 'Opname stoppen',
  'Copy HTML to embed': 'HTML kopiëren om in te bedden',
  'Open the full page': 'De hele pagina openen',
  'Settings': 'Instellingen',
  'A new version of this page is ready.': 'Er is een nieuwe versie van deze pagina klaar.',
  'Reload to take it': 'Opnieuw laden om haar te nemen',
  'Technical detail, for a bug report': 'Technische details, voor een foutmelding',
  'Replaying the run from its link: its keys are typed for you.':
    'De run van de link wordt herhaald: de toetsen worden voor je getypt.',
  'Take over': 'Zelf verder',
  'Loading…': 'Laden…',
  'has ended.': 'is afgelopen.',
  'Run it again': 'Nog een keer',
  'Choose another': 'Een ander kiezen',
  'Its keys': 'De toetsen',
  "Tab or Escape takes the keys from the program to the page's controls; a click or tap on the screen gives them back. A hidden tab pauses the program, sound and all, and it goes on where it was when you come back.":
    'Tab of Escape geeft de toetsen van het programma aan de knoppen van de pagina; een klik of tik op het scherm geeft ze terug. Een verborgen tabblad pauzeert het programma, met geluid en al, en het gaat verder waar het was als je terugkomt.',
  'click or press a key to start': 'klik of druk op een toets om te beginnen',
  "Seed: the clock's, once it grows": 'Kiem: die van de klok, zodra het groeit',
  'Backspace': 'Backspace',
  'Enter': 'Enter',
  'Space': 'Spatie',
  'The figures of the growth show here as it grows.':
    'De cijfers van de groei verschijnen hier terwijl hij groeit.',
  'After its tune, the title screen waits for any key, or a tap on the screen.':
    'Na het deuntje wacht het titelscherm op een toets, of een tik op het scherm.',
  "Any key or a tap stops the growth, at the next walker's start: during a long walk that can take a moment.":
    'Een toets of een tik stopt de groei bij de start van het volgende deeltje: tijdens een lange tocht kan dat even duren.',
  'After the bell it ends and clears the screen, as it always did with this program; the page keeps the picture for you under its end panel.':
    'Na de bel stopt het en wist het het scherm, zoals dit programma altijd deed; de pagina bewaart de afbeelding voor je onder het eindpaneel.',
  'Its growth is over in a moment; a key stops it sooner, after the ring it is on.':
    'De groei is zo voorbij; een toets stopt hem eerder, na de ring waar hij is.',
  'When its growth is over, a bell rings and it keeps the picture until one more key, which ends it.':
    'Als de groei voorbij is, klinkt een bel en blijft de afbeelding staan tot nog een toets, die het beëindigt.',
  'Any key or a tap stops the growth once the particle in flight has stuck.':
    'Een toets of een tik stopt de groei zodra het vliegende deeltje vastzit.',
  'Its growth can take minutes; any key or a tap stops it at its next sweep.':
    'De groei kan minuten duren; een toets of een tik stopt hem bij de volgende ronde.',
  'After its tune, the title screen waits for any key, or a tap on the screen. That key is also the first key of your first answer: a digit counts, and Enter there ends the program at once (a tap types a harmless space).':
    'Na het deuntje wacht het titelscherm op een toets, of een tik op het scherm. Die toets is ook de eerste toets van je eerste antwoord: een cijfer telt mee, en Enter beëindigt het programma meteen (een tik typt een onschuldige spatie).',
  'It asks for a cell size: type a number (digits, a point, a minus sign, E for ten to the power) and Enter; Backspace takes back. Anything that is not one number gets "Redo from start". On a touch screen, the on-screen keys answer.':
    'Het vraagt een hokjesgrootte: typ een getal (cijfers, een punt, een minteken, E voor tien tot de macht) en Enter; Backspace neemt terug. Alles wat geen getal is krijgt "Redo from start". Op een aanraakscherm antwoorden de toetsen op het scherm.',
  'The rows grow, and it asks again. Keys typed while it grows wait for the next question. A size of 0 ends it, without a bell.':
    'De rijen groeien, en het vraagt opnieuw. Toetsen die je typt terwijl het groeit wachten op de volgende vraag. Een grootte van 0 beëindigt het, zonder bel.',
  'Particles with the seed': 'Deeltjes met de kiem',
  'Cells': 'Hokjes',
  'Largest distance': 'Grootste afstand',
  'Radius of gyration': 'Gyratiestraal',
  'Dimension by mass-radius': 'Dimensie volgens massa-straal',
  'Dimension by box counting': 'Dimensie volgens hokjestelling',
  'r, cells from the seed': 'r, hokjes vanaf de kiem',
  'Rows': 'Rijen',
  'Cell size': 'Hokjesgrootte',
  'Row': 'Rij',
  'Cells taken': 'Bezette hokjes',
  'Width': 'Breedte',
  'none (too few scales)': 'geen (te weinig schalen)',
  'Runs': 'Runs',
  'none grown yet': 'nog geen gegroeid',
  'The growth is over: press a key, or tap, to end.':
    'De groei is voorbij: druk op een toets, of tik, om te eindigen.',
  'Language': 'Taal',
  'English': 'English',
  'Nederlands': 'Nederlands',
}));

// Texts with parts of their own (names, numbers, file names), each as a pattern and its Dutch.
const dutchPatterns = [
  [/^Run (\S+): its finished cluster$/, 'Start $1: de voltooide cluster'],
  [/^There is no program called "(.*)" here\. The address can name one of these: (.*)\.$/,
   'Hier is geen programma dat "$1" heet. Het adres kan een van deze noemen: $2.'],
  [/^Seed (\d+)$/, 'Kiem $1'],
  [/^Time grown (\d+:\d\d)$/, 'Groeitijd $1'],
  [/^(\d+) particles to absorb$/, 'nog $1 deeltjes op te nemen'],
  [/^1 particle to absorb$/, 'nog 1 deeltje op te nemen'],
  [/^(\S+) has ended\.$/, '$1 is afgelopen.'],
  [/^([\d.]+) cells$/, '$1 hokjes'],
  [/^([\d.]+) \(run (\d+)\)$/, '$1 (run $2)'],
  [/^(\d+) of (\d+) \(([\d.]+)\)$/, '$1 van $2 ($3)'],
  [/^size ([\d.]+): rows 0 to (\d+), mean fraction ([\d.]+), base row width (\d+), last row width (\d+) cells$/,
   'grootte $1: rijen 0 tot $2, gemiddelde fractie $3, breedte van de onderste rij $4, van de laatste rij $5 hokjes'],
  [/^N\(r\), the cells within r of the seed, against r, both on logarithmic scales: too few radii for a fit$/,
   'N(r), de hokjes binnen r van de kiem, tegen r, beide logaritmisch: te weinig stralen voor een lijn'],
  [/^(.*) \(radii (.*) to (.*) cells, (\d+) points\)$/, '$1 (stralen $2 tot $3 hokjes, $4 punten)'],
  [/^(.*) \(boxes (.*) to (.*) cells, (\d+) points\)$/, '$1 (hokjes $2 tot $3, $4 punten)'],
  [/^N\(r\), the cells within r of the seed, against r, both on logarithmic scales: the fitted line over (\d+) of (\d+) radii, slope (.*)$/,
   'N(r), de hokjes binnen r van de kiem, tegen r, beide logaritmisch: de passende lijn over $1 van $2 stralen, helling $3'],
  [/^(\S+)'s screen: not started$/, 'scherm van $1: niet begonnen'],
  [/^(\S+)'s screen: waits for a key$/, 'scherm van $1: wacht op een toets'],
  [/^(\S+)'s screen: running$/, 'scherm van $1: loopt'],
  [/^(\S+)'s screen: ended$/, 'scherm van $1: afgelopen'],
  [/^The keys go to (\S+)\.$/, 'De toetsen gaan naar $1.'],
  [/^(\S+) runs (.*)\.$/, '$1 loopt op $2.'],
  [/^(\S+) is paused: its time and sound stand still\.$/, '$1 is gepauzeerd: tijd en geluid staan stil.'],
  [/^(\S+) goes on\.$/, '$1 gaat verder.'],
  [/^The link to this run is copied: (.*)$/, 'De link naar deze run is gekopieerd: $1'],
  [/^The HTML to embed is copied: (.*)$/, 'De HTML om in te bedden is gekopieerd: $1'],
  [/^The browser did not let the page copy; the link to this run is (.*)$/,
   'De browser liet de pagina niet kopiëren; de link is $1'],
  [/^The browser did not let the page copy; the html to embed is (.*)$/,
   'De browser liet de pagina niet kopiëren; de HTML om in te bedden is $1'],
  [/^(\S+)'s screen: failed$/, 'scherm van $1: mislukt'],
  [/^An error in the page stopped (\S+)\.$/, 'Een fout in de pagina stopte $1.'],
  [/^This page's module has no program called (\S+)\.$/,
   'De module van deze pagina heeft geen programma dat $1 heet.'],
  [/^The sound failed: the browser did not play (\S+)'s tones, and the run stopped\.$/,
   'Het geluid faalde: de browser speelde de tonen van $1 niet, en de run stopte.'],
  [/^The picture is saved as (.*)\.$/, 'De afbeelding is opgeslagen als $1.'],
  [/^The GIF is saved as (.*)\.$/, 'De GIF is opgeslagen als $1.'],
  [/^Making the GIF of (\S+) at (.*)…$/, 'De GIF van $1 op $2 wordt gemaakt…'],
  [/^The recording is ready: (.*)\.$/, 'De opname is klaar: $1.'],
  [/^The recording failed \((.*)\); there is nothing to download\.$/,
   'De opname mislukte ($1); er is niets te downloaden.'],
  [/^Download the recording, (.*) \((.*) MB\)$/, 'De opname downloaden, $1 ($2 MB)'],
  [/^(Tab|Escape) gave the keys to the page's controls; (\S+) has none of them\. Click or tap the screen to give them back\.$/,
   '$1 gaf de toetsen aan de knoppen van de pagina; $2 gebruikt ze niet. Klik of tik op het scherm om ze terug te geven.'],
  [/^cannot load the program: (.*)$/, 'het programma kan niet geladen worden: $1'],
];

function toDutch(text) {
  const key = text.replace(/\s+/g, ' ').trim();
  if (!key) return null;
  const whole = sentenceToDutch(key);
  if (whole !== null) return whole;
  // A line of several sentences, each said on its own elsewhere ("… is paused. The keys go to …").
  const sentences = key.split(/(?<=\.) (?=[A-Z])/);
  if (sentences.length < 2) return null;
  const each = sentences.map(sentenceToDutch);
  return each.includes(null) ? null : each.join(' ');
}

function sentenceToDutch(key) {
  if (dutch.has(key)) return dutch.get(key);
  for (const [pattern, words] of dutchPatterns) {
    if (pattern.test(key)) return key.replace(pattern, words);
  }
  return null;
}

// The page's words as written, of each text and attribute shown in Dutch, to put back.
const english = new WeakMap();
const attributes = ['aria-label', 'alt', 'title'];
// Not the page's own words: the programs' texts, and the language's own names.
const keep = '#screen-text, script, style, #language option';

function translate(root, language) {
  const texts = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = root.nodeType === Node.TEXT_NODE ? root : texts.nextNode(); node;
       node = texts.nextNode()) {
    if (node.parentElement && !node.parentElement.closest(keep)) setText(node, language);
  }
  const elements = root.querySelectorAll ? [root, ...root.querySelectorAll('*')] : [];
  for (const element of elements) {
    if (element.closest(keep)) continue;
    for (const name of attributes) {
      if (element.hasAttribute(name)) setAttribute(element, name, language);
    }
  }
}

function setText(node, language) {
  const known = english.get(node);
  if (known && node.textContent === known.shown) {
    if (language === 'en') {
      node.textContent = known.text;
      english.delete(node);
    }
    return;
  }
  if (language !== 'nl') return;
  const words = toDutch(node.textContent);
  if (words === null) return;
  english.set(node, { text: node.textContent, shown: words });
  node.textContent = words;
}

function setAttribute(element, name, language) {
  const map = english.get(element) ?? {};
  const value = element.getAttribute(name);
  const known = map[name];
  if (known && value === known.shown) {
    if (language === 'en') {
      element.setAttribute(name, known.text);
      delete map[name];
    }
    return;
  }
  if (language !== 'nl') return;
  const words = toDutch(value);
  if (words === null) return;
  map[name] = { text: value, shown: words };
  english.set(element, map);
  element.setAttribute(name, words);
}

// The language the browser prefers of the page's, English when it prefers neither.
function preferred() {
  for (const wanted of navigator.languages ?? [navigator.language]) {
    const language = wanted.toLowerCase().split('-')[0];
    if (languages.includes(language)) return language;
  }
  return 'en';
}

// Shows the page in the visitor's language from now on, whatever the page writes, with `choice`
// (a select of the languages) to change it.
export function speakTheVisitorsLanguage(choice) {
  let language = remembered('language', null);
  if (!languages.includes(language)) language = preferred();
  const apply = () => {
    document.documentElement.lang = language;
    choice.value = language;
    translate(document.body, language);
  };
  new MutationObserver((changes) => {
    if (language === 'en') return;
    for (const change of changes) {
      if (change.type === 'attributes') {
        if (!change.target.closest(keep)) setAttribute(change.target, change.attributeName, language);
      } else if (change.type === 'characterData') {
        if (!change.target.parentElement?.closest(keep)) setText(change.target, language);
      } else {
        for (const node of change.addedNodes) translate(node, language);
      }
    }
  }).observe(document.body, { subtree: true, childList: true, characterData: true,
                              attributes: true, attributeFilter: attributes });
  choice.addEventListener('change', () => {
    language = choice.value;
    remember('language', language);
    apply();
  });
  apply();
}
